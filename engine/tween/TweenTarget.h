#pragma once
#include <functional>
#include <memory>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"

namespace Engine {

// What a tween animates: `key` identifies it for KillTarget; a tween whose
// target is gone (its lifeline cleared, or `alive` answering false) dies
// silently.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<Lifeline> line;
    InlineFunction<bool()> alive;

    bool Alive() const {
        if (line && line->target == nullptr) return false;
        return !alive || alive();
    }
};

}  // namespace Engine
