#pragma once
#include "engine/fx/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// One area's tiles and the materials its floor and wall pieces share.
// Textures and sprites are resource ids.
struct CustomizableArea {
    std::vector<std::string> floorTextures;
    std::vector<std::string> wallTextures;
    std::shared_ptr<Engine::Material> floorMat;
    std::shared_ptr<Engine::Material> wallMat;
    std::shared_ptr<Engine::Material> scalableWall;
    std::vector<std::int32_t> floorUnlockCosts;
    std::vector<std::int32_t> wallUnlockCosts;
    std::vector<std::string> floorTextureSprites;
    std::vector<std::string> wallTextureSprites;
};

}  // namespace Game
