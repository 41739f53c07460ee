#pragma once
#include "engine/core/Scene.h"
#include "game/scene/SceneDataFile.h"

namespace Game {

// The HUD marks from the scene data's "hudMarks" section: a handler on each
// named row, the marks it lights (the row's own, its tab's, its panel's HUD
// button's) and the shop's exclamation icon. Built after the rows.
class HudMarksSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
