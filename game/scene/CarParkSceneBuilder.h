#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// The car park from "customers.carPark" (slots and their paths, meters, the
// barrier, decorations, focus points and price labels) and the customer cars
// from "customers.cars" (the car template, its bodies, the waiting queue and
// the spawn point).
class CarParkSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
