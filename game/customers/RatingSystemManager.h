#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

namespace Game {

// Turns a customer's two serve times into stars. The reviews, the running
// sum and the HUD come with the ratings panel.
class RatingSystemManager : public Engine::Component {
public:
    static inline RatingSystemManager* ratingSystemManager = nullptr;
    static RatingSystemManager* Instance() { return ratingSystemManager; }

    void Awake() override { ratingSystemManager = this; }
    void OnDestroy() override {
        if (ratingSystemManager == this) ratingSystemManager = nullptr;
    }

    std::int32_t DoRating(float timeTakenToServeAllFoods, float totalTimeForServeAllFoods);
    // Rates after `seconds` of scaled time on this manager's clock, so the
    // rating outlives a customer that reaches its exit first. A customer that
    // received nothing gets 0 stars, not the 5 of "nothing against nothing".
    void RateLater(float seconds, float taken, float total, bool receivedNothing, std::function<void(std::int32_t)> shown);
};

}  // namespace Game
