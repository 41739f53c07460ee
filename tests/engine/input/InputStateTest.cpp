/*
 * Checks how injected touches, mouse buttons and scrolling turn into per-frame state. Inject calls
 * only queue changes, and BeginFrame makes them current, so the tests alternate between the two.
 * The pointer queries combine touch and mouse: a finger or mouse button 0 can drive them.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace Engine {
namespace {

TEST(InputStateTest, InjectedTouchBecomesCurrentOnlyAtNextFrame) {
    InputState input;
    input.InjectTouchDown(3, {10, 20});
    EXPECT_EQ(input.TouchCount(), 0);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 20}));

    input.BeginFrame();  // nothing new: the finger rests
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());

    input.InjectTouchMove(3, {15, 18});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{5, -2}));

    // The finger lifts where it already was. An ended touch stays listed for one frame so that its
    // end can be seen, and the next BeginFrame removes it.
    input.InjectTouchUp(3, {15, 18});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::invalid_argument);
}

TEST(InputStateTest, ChangesOfOneFingerSpreadOverFrames) {
    InputState input;
    // A tap queues a down and an up for the same finger. One BeginFrame takes only the down and
    // leaves the up for the following one, because a frame that took both would hide the press.
    input.InjectTap({5, 5});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_FALSE(input.PointerUp());
    input.BeginFrame();
    EXPECT_TRUE(input.PointerUp());
    input.BeginFrame();
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputStateTest, TwoFingersKeepTheirOrderAndDeltas) {
    InputState input;
    input.InjectTouchDown(7, {0, 0});
    input.InjectTouchDown(2, {100, 0});
    input.BeginFrame();
    // Finger 2 moves first here, yet the order of the touches follows when they went down, not
    // when they last changed.
    input.InjectTouchMove(2, {90, 0});
    input.InjectTouchMove(7, {10, 0});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);  // first down stays first
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vector2{-10, 0}));
    // The first finger leaving makes the other the primary pointer.
    input.InjectTouchUp(7, {10, 0});
    // The first BeginFrame still lists finger 7 as ended; the second drops it, so finger 2 becomes
    // the primary pointer.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), (Vector2{90, 0}));
}

TEST(InputStateTest, MouseButtonsWheelAndPointer) {
    InputState input;
    input.InjectMousePosition({40, 60});
    input.InjectMouseButton(0, true);
    // Scroll amounts injected before the same frame add up, 0.5 + 0.25 = 0.75, and the sum is back
    // to zero a frame later.
    input.InjectScroll(0.5f);
    input.InjectScroll(0.25f);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vector2{40, 60}));
    EXPECT_FLOAT_EQ(input.ScrollWheel(), 0.75f);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.ScrollWheel(), 0.0f);
    input.InjectMouseButton(0, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    // Button 3 and button -1 are out of range and throw, both when injecting and when asking.
    EXPECT_THROW(input.InjectMouseButton(3, true), std::invalid_argument);
    EXPECT_THROW((void)input.GetMouseButton(-1), std::invalid_argument);
}

TEST(InputStateTest, InconsistentTouchesAreIgnored) {
    InputState input;
    input.InjectTouchMove(1, {1, 1});  // never went down
    input.InjectTouchUp(4, {1, 1});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.PointerUp());
}

}  // namespace
}  // namespace Engine
