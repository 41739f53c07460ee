/*
 * Maps the 64-bit output of Xoshiro256 onto int and double ranges, checking arguments before
 * drawing so that a throwing call leaves the sequence where it was.
 */
#include "engine/random/SystemRandom.h"

#include <stdexcept>
#include <string>

namespace Engine {

SystemRandom::SystemRandom() : bits_(Xoshiro256::FreshSeed()) {}

// The seed is sign-extended, so -1 becomes 64 one bits.
SystemRandom::SystemRandom(int seed) : bits_(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))) {}

int SystemRandom::Next() { return static_cast<int>(bits_.Below(2147483647u)); }

int SystemRandom::Next(int max) {
    if (max < 0) throw std::invalid_argument("SystemRandom::Next: max must not be negative, got " + std::to_string(max));
    return static_cast<int>(bits_.Below(static_cast<std::uint64_t>(max)));
}

int SystemRandom::Next(int min, int max) {
    if (min > max) {
        throw std::invalid_argument("SystemRandom::Next: min " + std::to_string(min) + " is greater than max " +
                                    std::to_string(max));
    }
    // Widened before subtracting: the full int range spans 4294967295, which an int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(bits_.Below(span)));
}

double SystemRandom::NextDouble() {
    // The largest result is 1 - 2^-53, so 1 is never returned.
    return static_cast<double>(bits_.Next() >> 11) * (1.0 / 9007199254740992.0);  // 53 bits over 2^53
}

}  // namespace Engine
