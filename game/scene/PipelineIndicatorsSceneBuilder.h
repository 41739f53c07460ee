#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scene/SceneDataFile.h"

namespace Game {

// The production pipeline's side panel from the scene data's
// "pipelineIndicators" section: the indicator buttons on a panel that slides
// in from the right, its main button, a glow per seat count (built after
// the seats) and the VIP focus point.
class PipelineIndicatorsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
