#pragma once
#include "engine/fx/Material.h"

#include <string>
#include <string_view>

namespace Game {

// Puts a texture into a material's main texture property.
class MainTextureSetter {
public:
    std::string_view mainTextureHash = Engine::Material::kMainTexture;

protected:
    void Put(Engine::Material* material, const std::string& texture) const {
        if (material != nullptr) material->SetTexture(mainTextureHash, texture);
    }
};

}  // namespace Game
