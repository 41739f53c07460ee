/*
 * Checks linear interpolation between unsorted keys and constant values outside them.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AnimationCurveTest, StraightBetweenKeysAndFlatBeyond) {
    const AnimationCurve curve({{60.0f, 4.0f}, {10.0f, 1.0f}});
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    // Halfway from 10 to 60, so halfway from 1 to 4.
    EXPECT_EQ(curve.Evaluate(35.0f), 2.5f);
    EXPECT_EQ(curve.Evaluate(100.0f), 4.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

}  // namespace
}  // namespace Engine
