#pragma once

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Game {

// The boot scene: a loading screen whose GameInit loads the restaurant.
class BootScene {
public:
    static constexpr int BuildIndex = 0;
    static constexpr const char* Name = "Boot";
    static constexpr const char* SectionKey = "boot";

    static void Register(Engine::World& world);
    static void Build(Engine::Scene& scene);
};

}  // namespace Game
