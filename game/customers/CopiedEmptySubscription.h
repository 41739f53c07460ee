#pragma once
#include "engine/core/Subscription.h"

namespace Game {

// A subscription held by a component of a template: a copy made by
// Instantiate starts unsubscribed, so only the object that subscribed owns it.
struct CopiedEmptySubscription {
    Engine::Subscription subscription;

    CopiedEmptySubscription() = default;
    CopiedEmptySubscription(const CopiedEmptySubscription&) {}
    CopiedEmptySubscription& operator=(const CopiedEmptySubscription&) { return *this; }
    CopiedEmptySubscription& operator=(Engine::Subscription value) {
        subscription = std::move(value);
        return *this;
    }
    bool Connected() const { return subscription.Connected(); }
    void Reset() { subscription.Reset(); }
};

}  // namespace Game
