#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The walk-in spawner's values from "customers.spawner" and
// the onboarding stand-in wired to the areas it unlocks. Called last, so the
// onboarding runs after every other registration of the scene.
class SpawningSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
