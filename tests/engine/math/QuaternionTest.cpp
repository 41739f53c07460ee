/*
 * Pins down the rotation convention and the edge cases of the small value types. The parameterized
 * EulerConvention test fixes axis directions and rotation order; later tests cover round trips,
 * LookRotation, Slerp and Inverse. One test compares raw float bits, so a shortcut for the
 * identity cannot change a result unnoticed. Rect, Color and vector stepping come last.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/ExpectVector.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

using TestSupport::ExpectNear;

// Left-handed, Y up: yaw turns forward (+Z) towards +X, pitch turns it down
// towards -Y, roll turns up (+Y) towards -X.
struct AxisCase {
    // Degrees: x is pitch, y is yaw, z is roll.
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerConvention : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerConvention, RotatesAsAYUpLeftHandedEngine) {
    const auto& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerConvention,
                         ::testing::Values(AxisCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           AxisCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                           AxisCase{{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
                                           // Roll first, then pitch, then yaw: forward ignores roll.
                                           AxisCase{{90, 90, 45}, {0, 0, 1}, {0, -1, 0}},
                                           AxisCase{{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}}));

TEST(QuaternionEuler, RoundTripsIntoTheZeroTo360Range) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Angles come back in 0 to 360: -10 reads as 350 and 370 as 10.
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                          Case{{0, 370, 0}, {0, 10, 0}}, Case{{45, 0, 0}, {45, 0, 0}}}) {
        ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
    // At the pitch pole the roll folds into the yaw; the rotation is the same.
    Quaternion pole = Quaternion::Euler(90, 30, 20);
    // The three angles may differ from 90, 30, 20 here, so the check compares what both
    // quaternions do to one vector.
    Quaternion back = Quaternion::Euler(pole.eulerAngles());
    ExpectNear(back * Vector3{0.3f, 0.5f, 1}, pole * Vector3{0.3f, 0.5f, 1}, 2e-3f);
}

TEST(QuaternionOps, LookRotationInverseAndSlerp) {
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(look * Vector3::forward(), {1, 0, 0});
    ExpectNear(look * Vector3::up(), {0, 1, 0});
    ExpectNear(Quaternion::Inverse(look) * (look * Vector3{1, 2, 3}), {1, 2, 3});
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 1, 0}) * Vector3{0, 0, 1}, {0, 1, 0});
}

// The identity's short way gives the bits of the full rotation sum, whatever
// the vector holds (signed zeros, infinities, NaN, the smallest floats).
TEST(QuaternionOps, IdentityGivesTheFullSumsBits) {
    // Takes t as twice the cross product of axis and v, then adds t * w and axis cross t to v.
    // Even with a zero axis this is no plain copy of v: -0 + 0 gives +0, and 0 times infinity
    // gives NaN.
    const auto fullSum = [](Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    };
    // A NaN stands for every NaN.
    const auto bits = [](Vector3 v) {
        // Floats compared with == would treat -0 and +0 as equal and a NaN as unequal to itself,
        // so the parts are compared as integers.
        std::array<std::uint32_t, 3> out{};
        const float parts[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) out[i] = std::isnan(parts[i]) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(parts[i]);
        return out;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Vector3 cases[] = {{1.5f, -2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-0.0f, 3.0f, -4.0f}, {-0.0f, -0.0f, -0.0f},
                             {2.0f, -0.0f, 1.0f}, {tiny, -tiny, 0.0f},  {inf, 1.0f, 0.0f},   {1.0f, -inf, nan}};
    // The second quaternion has the identity's values under ==, but its negative zeros can change
    // the signs of the zero products.
    for (const Quaternion q : {Quaternion::identity(), Quaternion{-0.0f, 0.0f, -0.0f, 1.0f}}) {
        for (const Vector3& v : cases) {
            EXPECT_EQ(bits(q * v), bits(fullSum(q, v))) << v.x << " " << v.y << " " << v.z;
        }
    }
}

TEST(ValueTypes, RectEdgesAndColorLerp) {
    Engine::Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2})) << "the maximum edge is outside";
    // The two share the square from (9, 4) to (10, 5); the next pair only touch along x = 10.
    EXPECT_TRUE(r.Overlaps(Engine::Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Engine::Rect(10, 0, 5, 5)));
    EXPECT_EQ(Engine::Rect::MinMaxRect(1, 2, 4, 6).size(), Engine::Vector2(3, 4));
    // The factor 2 is held to 1.
    EXPECT_EQ(Engine::Color::Lerp(Engine::Color::black(), Engine::Color::white(), 2.0f), Engine::Color::white());
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    // The step of 3 is longer than the way of 1, so it ends on the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
}

}  // namespace
