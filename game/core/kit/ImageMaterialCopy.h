#pragma once
#include "engine/fx/Material.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Game {

// An image's own copy of its material, made once, so an effect on one
// button leaves the others sharing the material alone.
class ImageMaterialCopy {
public:
    // The copy, made when the image does not hold it yet; null when the
    // image has no material.
    Engine::Material* Ensure(Engine::Image& image) {
        const std::shared_ptr<Engine::Material>& current = image.material();
        if (!current) return nullptr;
        if (current != own_) {
            own_ = current->Instantiate();
            image.SetMaterial(own_);
        }
        return own_.get();
    }
    Engine::Material* Get() const { return own_.get(); }

private:
    std::shared_ptr<Engine::Material> own_;
};

}  // namespace Game
