#pragma once
#include <functional>

#include "engine/core/WorldSystem.h"
#include "engine/tasks/Task.h"

namespace Game {

// The game's way to the framework's consent-management screen: the opener
// is filled from the consent service once the service host has started it
// (the consent service's OpenConsentManagementAsync). Without one there is
// no consent service, and opening does nothing.
class ConsentManagementBridge final : public Engine::WorldSystem {
public:
    // Opens the view; the task completes when it closes.
    using Opener = std::function<Engine::Task<void>()>;

    explicit ConsentManagementBridge(Engine::World& world) : WorldSystem(world) {}

    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    bool HasConsentService() const { return static_cast<bool>(opener_); }
    // Waits for the view to close; a failure ends the wait without a word,
    // as the player is not told about it.
    Engine::Task<void> OpenAndWait();

private:
    Opener opener_;
};

}  // namespace Game
