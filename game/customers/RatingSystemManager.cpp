#include "game/customers/RatingSystemManager.h"

namespace Game {

std::int32_t RatingSystemManager::DoRating(float timeTakenToServeAllFoods, float totalTimeForServeAllFoods) {
    const float total = totalTimeForServeAllFoods;
    const float left = total - timeTakenToServeAllFoods;
    if (left >= 0.9f * total) return 5;
    if (left >= 0.75f * total) return 4;
    if (left >= 0.5f * total) return 3;
    if (left >= 0.3f * total) return 2;
    if (left >= 0.2f * total) return 1;
    return 0;
}

void RatingSystemManager::RateLater(float seconds, float taken, float total, bool receivedNothing,
                                    std::function<void(std::int32_t)> shown) {
    Invoke(seconds, [this, taken, total, receivedNothing, shown = std::move(shown)] {
        const std::int32_t stars = receivedNothing ? 0 : DoRating(taken, total);
        if (shown) shown(stars);
    });
}

}  // namespace Game
