/*
 * Checks how a gradient blends colour and alpha between its keys, both when built directly and
 * when parsed from JSON into Gradient::Data first.
 */
#include "engine/json/RecordJson.h"
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(GradientTest, BlendsBetweenKeysAndClampsOutside) {
    // Keys given out of order, one beyond 1.
    const Gradient gradient({{1.5f, Color{0.0f, 0.0f, 1.0f, 0.0f}}, {0.25f, Color::red()}, {0.75f, Color::green()}});
    // The key at 1.5 counts as standing at 1: 0.875 is then halfway from green at 0.75 to clear
    // blue at 1, giving 0.5 in green, blue and alpha.
    const struct {
        float t;
        Color expected;
    } cases[] = {
        {-1.0f, Color::red()},
        {0.25f, Color::red()},
        {0.5f, Color{0.5f, 0.5f, 0.0f, 1.0f}},
        {0.875f, Color{0.0f, 0.5f, 0.5f, 0.5f}},
        {1.0f, Color{0.0f, 0.0f, 1.0f, 0.0f}},
        {7.0f, Color{0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(gradient.Evaluate(c.t), c.expected);
    }
    ExpectColor(Gradient().Evaluate(0.3f), Color::white());
}

TEST(GradientTest, ReadsFromSceneDataAndLeavesOutBrokenKeys) {
    Gradient::Data data;
    ASSERT_TRUE(Json::FromJson(R"({"colorKeys":[{"time":0,"color":[1,0,0]},{"time":0.5,"color":[1]},{"time":1,"color":[0,1,0,0.5]}]})", data));
    std::size_t skipped = 0;
    const Gradient gradient = Gradient::FromData(data, &skipped);
    // The one-number colour is dropped, so 0.5 lies halfway between red, whose missing alpha reads
    // as 1, and green with alpha 0.5: alpha 0.75.
    EXPECT_EQ(skipped, 1u);
    ExpectColor(gradient.Evaluate(0.5f), Color{0.5f, 0.5f, 0.0f, 0.75f});
}

}  // namespace
}  // namespace Engine
