#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The walk-in spawner's values from "customers.spawner" and the car spawner.
// Called after the other customer areas' builders.
class SpawningSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
