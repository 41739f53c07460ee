#pragma once
#include <cstdint>

namespace Game {

// The currency or state of a buy button, and so how it reacts when the
// balance is too low.
enum class ButtonStateType : std::int32_t {
    CASH = 0,
    GEMS = 1,
    RV = 2,
    COIN = 3,
    MAXED = 4,
};

}  // namespace Game
