#pragma once

namespace Lumora::Attribution {

// The mediation platform that paid an impression.
enum class AdRevenueMediation : int {
    LevelPlay = 0,
    AppLovinMax = 1,
    Custom = 2,
    Direct = 3,
    Other = 4,
};

}  // namespace Lumora::Attribution
