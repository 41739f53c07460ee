#pragma once
#include <memory>

#include "engine/media/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A texture drawn as it is on a canvas (a video's frames, a downloaded
// picture), stretched over the rectangle. Without a texture it draws its
// colour, like a plain image.
class RawImage final : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> value) { texture_ = std::move(value); }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace Engine
