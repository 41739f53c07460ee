#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Material;

// A sprite on a canvas. The sprite is named by its resource id (empty: none).
// The material is shared until the owner gives the image its own copy.
class Image final : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string spriteId) { sprite_ = std::move(spriteId); }
    // Share of the image shown (radial or bar fills), clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> value) { material_ = std::move(value); }

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    std::shared_ptr<Material> material_;
};

}  // namespace Engine
