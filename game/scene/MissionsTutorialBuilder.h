#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The missions tutorial's part of the tutorials section: its step, bound to
// the mission strip, the mission panel and the kitchen's machines. Built
// before the place holders, so none takes its position.
class MissionsTutorialBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
