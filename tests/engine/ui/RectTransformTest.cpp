/*
 * Checks how anchors, pivot, size delta and anchored position together give a rectangle's world
 * corners, and how setting one of them affects the rest. Elements sit on a canvas fitted to a 1000
 * by 2000 screen. World corners run from the lower left through the upper left and upper right to
 * the lower right, so indices 0 and 2 are opposite corners.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

class RectTransformTest : public ::testing::Test, public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheWorldRectangle) {
    Canvas& canvas = MakeCanvas("HUD");
    // Overlay canvas: centred on the screen, canvas units are pixels.
    EXPECT_EQ(canvas.transform().position(), (Vector3{500.0f, 1000.0f, 0.0f}));
    GameObject& panel = MakeElement("Panel", canvas.transform(), {0, 0}, {200, 100});
    auto& rect = *panel.GetComponent<RectTransform>();
    // With both anchors and the pivot at the lower left, the anchored position is simply the
    // distance from the canvas corner.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({10.0f, 20.0f});
    auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(corners[2], (Vector3{210.0f, 120.0f, 0.0f}));

    // Stretched across the top: the width follows the parent.
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // Size delta adds to the span between the anchors: 1000 - 40 = 960 wide. The vertical span is
    // zero, so 100 is the whole height.
    rect.SetSizeDelta({-40.0f, 100.0f});
    rect.SetAnchoredPosition({0.0f, -10.0f});
    corners = rect.GetWorldCorners();
    // The pivot is at the middle of the top edge, 10 below the screen's top: x = 500 - 960 / 2, y
    // = 2000 - 10.
    EXPECT_EQ(corners[1], (Vector3{20.0f, 1990.0f, 0.0f}));
    EXPECT_EQ(corners[3], (Vector3{980.0f, 1890.0f, 0.0f}));
    EXPECT_EQ(rect.size(), (Vector2{960.0f, 100.0f}));
}

TEST_F(RectTransformTest, SettingOneCornerOffsetKeepsTheOppositeCornerInPlace) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& button = MakeElement("Button", canvas.transform(), {0, 0}, {200, 100});
    auto& rect = *button.GetComponent<RectTransform>();
    rect.SetPivot({0.25f, 0.5f});
    rect.SetAnchoredPosition({40.0f, 30.0f});
    // The pivot splits the size around the anchored position: 40 - 0.25 * 200 = -10 on the left,
    // 40 + 0.75 * 200 = 190 on the right.
    EXPECT_EQ(rect.offsetMin(), (Vector2{-10.0f, -20.0f}));
    EXPECT_EQ(rect.offsetMax(), (Vector2{190.0f, 80.0f}));
    const auto before = rect.GetWorldCorners();
    rect.SetOffsetMin({140.0f, rect.offsetMin().y});
    EXPECT_EQ(rect.offsetMin(), (Vector2{140.0f, -20.0f}));
    EXPECT_EQ(rect.GetWorldCorners()[2], before[2]) << "the upper right stays";
    // The right offset is still 190, so the width is 190 - 140.
    EXPECT_EQ(rect.size(), (Vector2{50.0f, 100.0f}));
    rect.SetOffsetMin({-10.0f, -20.0f});
    EXPECT_EQ(rect.GetWorldCorners()[0], before[0]) << "and back";
    rect.SetOffsetMax({90.0f, 80.0f});
    EXPECT_EQ(rect.GetWorldCorners()[0], before[0]) << "the lower left stays";
    EXPECT_EQ(rect.size(), (Vector2{100.0f, 100.0f}));
}

TEST_F(RectTransformTest, ChildrenFollowTheEdgeTheyAreAnchoredTo) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& frame = MakeElement("SafeFrame", canvas.transform(), {0, 0}, {0, 0}, false);
    auto& frameRect = *frame.GetComponent<RectTransform>();
    frameRect.SetAnchorMin({0.0f, 0.0f});
    frameRect.SetAnchorMax({1.0f, 1.0f});
    GameObject& bar = MakeElement("BottomBar", frame.transform(), {0, 50}, {1000, 100});
    auto& barRect = *bar.GetComponent<RectTransform>();
    barRect.SetAnchorMin({0.5f, 0.0f});
    barRect.SetAnchorMax({0.5f, 0.0f});
    barRect.SetAnchoredPosition({0.0f, 50.0f});
    EXPECT_FLOAT_EQ(barRect.GetWorldCorners()[0].y, 0.0f);
    // A banner offset lifts the frame's bottom edge; the bar rides along.
    frameRect.SetAnchorMin({0.0f, 0.075f});
    // The frame's bottom anchor is now at 0.075 * 2000 = 150; the bar's own anchored position does
    // not change.
    EXPECT_FLOAT_EQ(barRect.GetWorldCorners()[0].y, 150.0f);
    EXPECT_EQ(barRect.anchoredPosition(), (Vector2{0.0f, 50.0f}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& label = MakeElement("Label", canvas.transform(), {0, 0}, {100, 40});
    label.transform().SetPosition({700.0f, 1200.0f, 0.0f});
    // The centre anchor is at (500, 1000), so the offset is 200 each way.
    EXPECT_EQ(label.GetComponent<RectTransform>()->anchoredPosition(), (Vector2{200.0f, 200.0f}));
}

}  // namespace
}  // namespace Engine::UiTest
