#pragma once
#include <cstdint>

#include "engine/random/Xoshiro256.h"

namespace Engine {

// The engine generator; each World owns one. Deterministic for a seed.
class Random {
public:
    Random();  // seeded from the OS entropy source
    explicit Random(int seed) { InitState(seed); }

    void InitState(int seed);
    // The whole 64-bit seed space (a run's --seed); InitState(n) equals
    // SetSeed of n sign-extended.
    void SetSeed(std::uint64_t seed) { bits_.Seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // [min, max] for floats, both ends included (either order).
    float Range(float min, float max);
    // [min, max) for integers; equal bounds give min; with min > max the
    // result lies in (max, min], so it never equals max either way.
    int Range(int min, int max);

private:
    Xoshiro256 bits_;
};

}  // namespace Engine
