#pragma once
#include <cstdint>

#include "engine/random/Xoshiro256.h"

namespace Engine {

// A general-purpose generator with the System.Random contract. Argument
// errors throw std::invalid_argument.
class SystemRandom {
public:
    SystemRandom();  // seeded from the OS entropy source and the clock
    explicit SystemRandom(int seed);

    // [0, 2147483647)
    int Next();
    // [0, max); max 0 gives 0; max < 0 throws.
    int Next(int max);
    // [min, max); equal bounds give min; min > max throws.
    int Next(int min, int max);
    // [0, 1)
    double NextDouble();

private:
    Xoshiro256 bits_;
};

}  // namespace Engine
