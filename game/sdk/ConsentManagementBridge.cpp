#include "game/sdk/ConsentManagementBridge.h"

namespace Game {

Engine::Task<void> ConsentManagementBridge::OpenAndWait() {
    if (!opener_) co_return;
    Opener opener = opener_;
    try {
        co_await opener();
    } catch (...) {
        // The view's failure is not the player's concern.
    }
}

}  // namespace Game
