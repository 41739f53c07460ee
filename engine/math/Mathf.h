/*
 * Stateless float constants and helpers; Lerp and InverseLerp pass their ratio through Clamp01, so
 * they stay within their end points and 0..1.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Engine {

// Small float helpers shared by the math value types.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-5f;

    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    // A NaN (a 0/0 progress ratio) reads as 0 instead of spreading.
    static float Clamp01(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they read 0. Reversed ends work: (20, 10, 15) gives 0.5.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, about 0.001 at 1000, and has a floor of
        // 0.000008 for values near zero.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps an angle in degrees into (-180, 180].
    static float DeltaAngle(float current, float target) {
        // fmod keeps the sign and leaves d within one turn, so one correction is enough: 350 to 10
        // gives -340, then 20.
        float d = std::fmod(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
};

}  // namespace Engine
