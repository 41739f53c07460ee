#pragma once
#include <filesystem>

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Game {

// The restaurant scene, built from data/scenes/restaurant.json of the
// world's packaged data folder.
class RestaurantScene {
public:
    static constexpr int BuildIndex = 1;
    static constexpr const char* Name = "Restaurant";

    // The scene data file of a world.
    static std::filesystem::path SceneFile(const Engine::World& world);
    // Registers the builder under BuildIndex.
    static void Register(Engine::World& world);
    static void Build(Engine::Scene& scene);
};

}  // namespace Game
