#pragma once
#include <cstdint>

namespace Engine {

// The bit source behind both engine generators: xoshiro256** seeded through
// splitmix64, so any seed (zero included) gives a well-mixed state.
class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next() >> 32); }
    // Uniform in [0, bound) without modulo bias; bound 0 gives 0.
    std::uint64_t Below(std::uint64_t bound);

    // A seed from the OS entropy source mixed with the clock.
    static std::uint64_t FreshSeed();

private:
    std::uint64_t s_[4] = {};
};

}  // namespace Engine
