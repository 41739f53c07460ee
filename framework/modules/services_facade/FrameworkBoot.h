#pragma once
#include <filesystem>
#include <optional>

namespace Engine {
class World;
}

namespace Lumora {

// The engine's start-up hooks for the framework: the device's locale, the
// application paths and the main thread are recorded, then the service host is set up from the
// packaged configuration (and starts when that asks for it).
class FrameworkBoot {
public:
    // After the first scene has loaded. The packaged resources default to the
    // world's data folder's "resources".
    static void AfterFirstSceneLoaded(Engine::World& world,
                                      std::optional<std::filesystem::path> resourcesRoot = std::nullopt);
    // Before a frame while the start waits for remote configuration: the work
    // the platform's threads owe it (the remote-config worker, the Java
    // thread) is let finish first, so its answers arrive at the same frame in
    // every run. Nothing once the start is over.
    static void LetStartAnswersArrive(Engine::World& world);
    // De-initialises the services and forgets the set-up.
    static void Quit(Engine::World& world);
};

}  // namespace Lumora
