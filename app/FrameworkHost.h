#pragma once

namespace Engine {
class World;
}

namespace App {

// Starts the framework the way the engine's start-up hooks do (paths cached,
// main thread recorded, the service host touched once the first scene has
// loaded) and de-initialises it when the runner quits.
class FrameworkHost {
public:
    explicit FrameworkHost(Engine::World& world);
    ~FrameworkHost();
    FrameworkHost(const FrameworkHost&) = delete;
    FrameworkHost& operator=(const FrameworkHost&) = delete;

private:
    Engine::World& world_;
};

}  // namespace App
