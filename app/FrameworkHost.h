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

    // Whether the framework's start is still on its way (waiting for remote configuration).
    bool IsStarting() const;
    // Before a frame of the boot: while the start waits, the answers other
    // threads owe it are let in first, so they arrive at the same frame in every run.
    void LetStartAnswersArrive();

private:
    Engine::World& world_;
};

}  // namespace App
