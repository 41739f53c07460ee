#pragma once
#include "engine/core/Scene.h"
#include "game/scene/SceneDataFile.h"

namespace Game {

// The upgrade rows of the area panels, from the scene data's "upgrades"
// section: the machine panel's rows per tab, the other areas' sliding panels
// with their tabs and scrolling row lists, the marketing panel's
// customer-flow row, each panel's close button and the HUD button that opens
// it. Built after the panels it fills (kitchen, marketing).
class UpgradePanelsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file, float openHeight, float closedHeight);
};

}  // namespace Game
