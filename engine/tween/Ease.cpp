/*
 * Maps linear progress to eased progress with one closed formula per curve, after clamping the
 * input so the formulas see only values strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kEasePi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kEasePi * 0.5f);
        case Ease::OutSine: return std::sin(t * kEasePi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kEasePi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // Two mirrored halves meet at 0.5; at t = 0.75, u is 0.5 and the result is 1 - 0.125 =
        // 0.875.
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        // Negative while t is below kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088,
        // so callers must accept values below 0.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace Engine
