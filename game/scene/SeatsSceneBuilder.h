#pragma once

namespace Engine {
class Scene;
}

namespace Game {

class SceneDataFile;

// Builds the dining seats from the "customers" section of the scene file
// (seats, table, door, VIP bar colours): the seat manager, every seat with
// its chair, points and food detector beside the carousel, and the customer
// template's table of portions and its VIP bar. A seat whose points or
// detector are missing is reported and stays out of play.
class SeatsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
