#pragma once
#include <bit>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Engine {

// Unit rotation. Conventions: left-handed, Y up, forward +Z; Euler angles in
// degrees applied Z, then X, then Y (roll, pitch, yaw) about the fixed axes.
// A positive yaw turns forward towards +X.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Inline with a short way for the identity, which most of the interface's
    // elements and many objects turn by: the full sum gives the same bits for
    // any finite component but -0 (which it may turn into +0).
    Vector3 operator*(Vector3 v) const {
        if (x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f && KeptByIdentity(v.x) && KeptByIdentity(v.y) &&
            KeptByIdentity(v.z))
            return v;
        return Rotated(v);
    }
    constexpr bool operator==(const Quaternion&) const = default;

private:
    Vector3 Rotated(Vector3 v) const;
    static bool KeptByIdentity(float c) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(c);
        return bits != 0x80000000u && (bits & 0x7F800000u) != 0x7F800000u;
    }
};

}  // namespace Engine
