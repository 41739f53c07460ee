#pragma once
#include <functional>
#include <utility>

namespace Game {

// Runs a tutorial's one-shot action and clears it first, so the action may
// set a new one.
inline void RunOneShot(std::function<void()>& action) {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
}

}  // namespace Game
