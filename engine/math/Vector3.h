/*
 * Provides the three-float counterpart of Vector2, with direction constants, products,
 * interpolation and angles. Conversions to and from Vector2 work on x and y and are explicit, so z
 * is not dropped unnoticed. Lerp clamps its factor and hands over to LerpUnclamped, while Angle is
 * defined below the struct and builds on Dot and sqrMagnitude.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector2.h"

namespace Engine {

// Left-handed, Y up: forward is +Z, right is +X.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector no longer than 1e-5 becomes zero instead of being scaled up from rounding noise, so
    // the result is not guaranteed to have length 1.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, since swapping them flips the sign. With these axes
    // right() cross up() gives (0, 0, 1), which is forward().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(a, b, t);
    }
    // A factor outside 0..1 extrapolates along the line: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        float m = d.magnitude();
        // Within reach the target is returned exactly, so repeated steps arrive instead of
        // oscillating around it. The zero test keeps a negative maxDelta from dividing by zero
        // when both points coincide.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta, current.z + d.z / m * maxDelta};
    }
    // Angle between two directions in degrees.
    static float Angle(Vector3 from, Vector3 to);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    // One root of the product of both squared lengths equals the product of the lengths, so the
    // inputs need not be normalized.
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length input has no direction; it yields 0 degrees rather than a division by zero.
    if (denom < 1e-15f) return 0.0f;
    float c = Dot(from, to) / denom;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    // Converts radians to degrees: (1, 0, 0) and (0, 2, 0) have cosine 0 and give 90.
    return std::acos(c) * 57.29577951308232f;
}

}  // namespace Engine
