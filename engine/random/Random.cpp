#include "engine/random/Random.h"

namespace Engine {

Random::Random() : bits_(Xoshiro256::FreshSeed()) {}

void Random::InitState(int seed) { bits_.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

float Random::Value() {
    // 2^23 - 1 steps, so that 0 and 1 are both reachable and every step is exact.
    constexpr std::uint32_t steps = (1u << 23) - 1;
    return static_cast<float>(bits_.Below(steps + 1)) / static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (t == 1.0f) return max;
    const float value = min + (max - min) * t;
    // Rounding may step just past the far end; keep inside the closed interval.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(bits_.Below(span)));
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(bits_.Below(span)));
}

}  // namespace Engine
