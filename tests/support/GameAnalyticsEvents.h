#pragma once
#include <vector>

#include "engine/core/World.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace Testing {

// The game's analytics events as a player who accepted the consent panel has
// them recorded (the ones made before the answer included, in order).
inline const std::vector<Platform::GameAnalyticsSdk::Event>& AcceptedGameAnalyticsEvents(Engine::World& world) {
    auto& sdk = world.GetSystem<Platform::GameAnalyticsSdk>();
    if (!sdk.consent()) sdk.SetConsent(true);
    return sdk.events();
}

}  // namespace Testing
