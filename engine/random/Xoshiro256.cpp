/*
 * Expands one 64-bit seed into four state words and advances them on each draw; Below redraws
 * until a value can be reduced without favouring any result.
 */
#include "engine/random/Xoshiro256.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {

// Advances x through the reference, which is how Seed gets four different words from one seed.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Xoshiro256::Seed(std::uint64_t seed) {
    for (auto& word : s_) word = SplitMix(seed);
}

std::uint64_t Xoshiro256::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] is changed below.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint64_t Xoshiro256::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Rejection on the top of the range keeps every residue equally likely.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
    // The limit is a multiple of bound: for 10, the draws from 2^64 - 6 upward are rejected.
    std::uint64_t x = Next();
    while (x >= limit) x = Next();
    return x % bound;
}

std::uint64_t Xoshiro256::FreshSeed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
}

}  // namespace Engine
