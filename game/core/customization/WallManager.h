/*
 * Gives walls their own named entry to the shared texture setter.
 */
#pragma once
#include "game/core/customization/MainTextureSetter.h"

namespace Game {

class WallManager : public MainTextureSetter {
public:
    void SetWall(Engine::Material* material, const std::string& texture) const { Put(material, texture); }
};

}  // namespace Game
