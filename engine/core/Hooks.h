#pragma once
#include <utility>

namespace Engine {

// Runs a one-shot hook: takes it out, clears it, then invokes it, so the
// handler may arm the hook again. Works for std::function and events.
template <class Hook, class... Args>
void InvokeOnce(Hook& hook, Args&&... args) {
    Hook taken = std::move(hook);
    hook = Hook{};
    if constexpr (requires { static_cast<bool>(taken); }) {
        if (!taken) return;
    }
    taken(std::forward<Args>(args)...);
}

}  // namespace Engine
