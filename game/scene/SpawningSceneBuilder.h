#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The walk-in spawner's values from "customers.spawner".
class SpawningSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
