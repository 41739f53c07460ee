#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

class Material;

// A sprite on a canvas. The sprite is named by its resource id (empty: none).
// The material is shared until the owner gives the image its own copy.
// The fill amount shows part of the image, along the fill method from its
// origin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0
// bottom, 1 right, 2 top, 3 left, turning clockwise unless told otherwise.
class Image final : public Graphic {
public:
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

    Image() = default;
    Image(const Image&) = default;

    const std::string& sprite() const { return sprite_; }
    // Written over the kept id, reusing its storage.
    void SetSprite(std::string_view spriteId) { sprite_.assign(spriteId); }
    // Share of the image shown (radial or bar fills), clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value) { fillOrigin_ = value; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    // Shows the sprite at its own width-to-height ratio, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> value) { material_ = std::move(value); }

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    std::shared_ptr<Material> material_;
};

}  // namespace Engine
