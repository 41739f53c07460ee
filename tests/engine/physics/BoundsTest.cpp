/*
 * Checks Bounds by itself, without a world: where a ray enters, overlap, containment and the
 * closest point, with the faces counted as part of the box.
 */
#include "engine/physics/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(BoundsTest, RayEntryDistance) {
    const Bounds box({0, 0, 10}, {2, 2, 2});  // spans z 9..11
    struct Case {
        const char* name;
        Ray ray;
        // Measured in world units, not in multiples of the direction. The diagonal ray enters at z
        // = 9 after 9 steps of (1, 0, 1), a length of 9 * 1.414. No value means a miss, and a
        // start inside gives 0.
        std::optional<float> distance;
    } cases[] = {
        {"straight in", Ray({0, 0, 0}, {0, 0, 1}), 9.0f},
        {"unnormalised direction", Ray({0, 0, 0}, {0, 0, 5}), 9.0f},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), std::nullopt},
        {"passes beside", Ray({1.5f, 0, 0}, {0, 0, 1}), std::nullopt},
        {"grazes the face", Ray({1.0f, 0, 0}, {0, 0, 1}), 9.0f},
        {"from inside", Ray({0, 0, 10}, {1, 0, 0}), 0.0f},
        {"diagonal", Ray({-10, 0, 0}, {1, 0, 1}), 9.0f * 1.4142135f},
        {"behind the origin", Ray({0, 0, 20}, {0, 0, 1}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = box.IntersectRay(c.ray);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-4f);
        }
    }
}

TEST(BoundsTest, OverlapContainmentAndClosestPoint) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces overlap
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Contains({1, -1, 0.5f}));
    EXPECT_FALSE(a.Contains({1.01f, 0, 0}));
    // Clamps coordinate by coordinate to -1..1: 5 becomes 1, 0.5 stays, -3 becomes -1.
    EXPECT_EQ(a.ClosestPoint({5, 0.5f, -3}), (Vector3{1, 0.5f, -1}));
    // The sign of a size is dropped: -4 gives a half size of 2.
    EXPECT_EQ(Bounds({0, 0, 0}, {-4, 2, 2}).extents, (Vector3{2, 1, 1}));
}

}  // namespace
}  // namespace Engine
