#pragma once
#include <cstdint>

namespace Game {

// A wallet amount (a double) as the 32-bit count a reward label shows:
// saturated at the ends of the range, NaN as 0.
class RewardAmount {
public:
    static std::int32_t FromWallet(double amount);
};

}  // namespace Game
