#pragma once
#include <functional>

namespace Engine {

// What a tween animates: `key` identifies it for KillTarget, `alive` tells
// whether it still exists (a tween whose target is gone dies silently).
struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive;

    bool Alive() const { return !alive || alive(); }
};

}  // namespace Engine
