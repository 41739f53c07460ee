#pragma once
#include <cstdint>

namespace Lumora::CrossPromo {

// The cross-promotion ad units, visited in this order when all are.
enum class AdUnit : std::int32_t {
    EmbeddedSquare = 0,
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    MoreGames = 4,
    InteractiveIcon = 5,
};

}  // namespace Lumora::CrossPromo
