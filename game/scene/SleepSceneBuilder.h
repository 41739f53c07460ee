#pragma once

namespace Engine {
class GameObject;
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the workers' sleep from the kitchen's "sleep" section: the sleeping
// worker manager with its maximum and first button check, the HUD's
// sleeping-worker button, the tutorial's packers (by dining packer index) and
// every worker's sleep part. Runs after every builder that makes workers.
class SleepSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
};

}  // namespace Game
