#pragma once
#include "engine/core/Scene.h"
#include "game/scene/SceneDataFile.h"

namespace Game {

// The upgrade rows of the area panels, from the scene data's "upgrades"
// section: the machine panel's rows per tab and its close button, and the
// HUD button that opens it.
class UpgradePanelsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
