// The restaurant camera under scripted input frames, on the real scene's rig.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/camera/PointerOverUIChecker.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

class CameraMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        mover = CameraMover::Instance();
        ASSERT_NE(mover, nullptr);
        // The onboarding's end hands the camera to the player.
        ASSERT_TRUE(mover->canMove);
        ASSERT_TRUE(mover->canClamp);
    }
    float Size() const { return Engine::Camera::main(*world)->orthographicSize(); }
    Engine::Vector3 Target() const { return mover->cameraTarget->position(); }
    // Two fingers from `gap` apart, spreading (positive step) or closing by `step` pixels a frame.
    void Pinch(float gap, float step, int frames) {
        input.InjectTouchDown(0, {540.0f - gap / 2, 700.0f});
        input.InjectTouchDown(1, {540.0f + gap / 2, 700.0f});
        world->StepFrame();
        for (int i = 1; i <= frames; ++i) {
            const float half = (gap + step * static_cast<float>(i)) / 2;
            input.InjectTouchMove(0, {540.0f - half, 700.0f});
            input.InjectTouchMove(1, {540.0f + half, 700.0f});
            world->StepFrame();
        }
        // The fingers lift where they are.
        const float half = (gap + step * static_cast<float>(frames)) / 2;
        input.InjectTouchUp(0, {540.0f - half, 700.0f});
        input.InjectTouchUp(1, {540.0f + half, 700.0f});
        world->StepFrame();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
    Engine::Input& input = world->GetSystem<Engine::Input>();
    CameraMover* mover = nullptr;
};

TEST_F(CameraMoverTest, StartsFullyZoomedOutAndADragMovesTheTargetAlongTheCameraYaw) {
    EXPECT_EQ(Size(), 60.0f);
    EXPECT_EQ(mover->previousZoom, 60.0f);
    mover->canClamp = false;
    const Engine::Vector3 start = Target();
    input.InjectTouchDown(0, {500, 800});
    world->StepFrame();
    EXPECT_TRUE(mover->isDragging);
    for (int i = 1; i <= 8; ++i) {
        input.InjectTouchMove(0, {500.0f + 30.0f * i, 800.0f});
        world->StepFrame();
    }
    // 240 px to the right, against the finger: (-240, 0, 0) on the ground,
    // turned by the rig's yaw of 45 degrees, times the curve at size 60 (4),
    // the multiplier (1) and the frame time.
    const float yaw = 45.0f * 3.14159265f / 180.0f;
    const float along = -240.0f * 4.0f * Frame;
    EXPECT_NEAR(Target().x - start.x, along * std::cos(yaw), 1e-3f);
    EXPECT_NEAR(Target().z - start.z, -along * std::sin(yaw), 1e-3f);
    EXPECT_EQ(Target().y, start.y);
    EXPECT_NEAR(mover->moveDelta, 9 * Frame, 1e-5f);
    EXPECT_FALSE(CameraMover::IsTap(false));  // a long press while dragging is no tap
    input.InjectTouchUp(0, {740, 800});
    world->StepFrame();
    EXPECT_FALSE(mover->isDragging);
}

// The same finger path moves and zooms the view alike at any frame rate.
TEST_F(CameraMoverTest, ADragAndAPinchMoveTheViewAlikeAt30And120FramesASecond) {
    mover->canClamp = false;
    struct Result {
        Engine::Vector3 moved;
        float zoomed = 0.0f;
    };
    auto play = [&](float frame) {
        const int frames = static_cast<int>(std::lround(0.5f / frame));
        Result result;
        const Engine::Vector3 start = Target();
        input.InjectTouchDown(0, {500, 800});
        world->Step(frame);
        for (int i = 1; i <= frames; ++i) {
            input.InjectTouchMove(0, {500.0f + 240.0f * static_cast<float>(i) / static_cast<float>(frames), 800.0f});
            world->Step(frame);
        }
        input.InjectTouchUp(0, {740, 800});
        world->Step(frame);
        result.moved = Target() - start;
        world->Advance(0.5f);
        const float size = Size();
        input.InjectTouchDown(0, {440, 700});
        input.InjectTouchDown(1, {640, 700});
        world->Step(frame);
        for (int i = 1; i <= frames; ++i) {
            const float half = 100.0f + 60.0f * static_cast<float>(i) / static_cast<float>(frames);
            input.InjectTouchMove(0, {540.0f - half, 700.0f});
            input.InjectTouchMove(1, {540.0f + half, 700.0f});
            world->Step(frame);
        }
        input.InjectTouchUp(0, {380, 700});
        input.InjectTouchUp(1, {700, 700});
        world->Step(frame);
        result.zoomed = Size() - size;
        mover->cameraTarget->SetPosition(start);
        mover->ZoomCamera(60.0f);
        world->Advance(0.5f);
        return result;
    };
    const Result slow = play(1.0f / 30.0f);
    const Result fast = play(1.0f / 120.0f);
    // 240 px at the curve's 4 per pixel and 60 fps's factor, whatever the rate.
    const float along = 240.0f * 4.0f / 60.0f;
    for (const Result& r : {slow, fast}) {
        EXPECT_NEAR(std::hypot(r.moved.x, r.moved.z), along, 1e-3f);
        // 120 px of spreading at 0.5 per pixel, at 60 fps's factor.
        EXPECT_NEAR(r.zoomed, -120.0f * 0.5f / 60.0f, 1e-3f);
    }
    EXPECT_NEAR(slow.moved.x, fast.moved.x, 1e-3f);
    EXPECT_NEAR(slow.moved.z, fast.moved.z, 1e-3f);
}

TEST_F(CameraMoverTest, PinchAndWheelClampTheSizeAndSetThePreviousZoom) {
    Pinch(200.0f, 600.0f, 20);  // spreading: closer, far past the limit
    EXPECT_EQ(Size(), 10.0f);
    EXPECT_EQ(mover->previousZoom, 10.0f);
    world->Advance(0.5f);
    for (int i = 0; i < 15; ++i) {
        input.InjectScroll(-1000.0f);  // towards the user: further away
        world->StepFrame();
    }
    EXPECT_EQ(Size(), 60.0f);
    EXPECT_EQ(mover->previousZoom, 60.0f);

    // A step of known size: the wheel at 0.5 per unit and the frame time.
    input.InjectScroll(120.0f);
    world->StepFrame();
    EXPECT_NEAR(Size(), 60.0f - 0.5f * 120.0f * Frame, 1e-4f);
}

TEST_F(CameraMoverTest, ScriptedZoomLeavesThePlayersZoomAndGoesBackToIt) {
    Pinch(200.0f, 120.0f, 10);
    const float chosen = Size();
    ASSERT_LT(chosen, 60.0f);
    ASSERT_GT(chosen, 10.0f);
    mover->ChangeZoom(8.0f);
    world->Advance(0.3f);
    EXPECT_EQ(Size(), 8.0f);  // below the player's limits: a script may go there
    EXPECT_EQ(mover->previousZoom, chosen);
    mover->ChangeToPreviousZoom();
    world->Advance(0.3f);
    EXPECT_EQ(Size(), chosen);
}

TEST_F(CameraMoverTest, ATapRightAfterAPinchIsRefusedUntilTheCameraHasBeenStill) {
    EXPECT_TRUE(CameraMover::IsTap(false));
    Pinch(200.0f, 100.0f, 3);
    EXPECT_GT(mover->moveDelta, mover->moveDeltaTapDetectThreshold);
    int frames = 0;
    while (!CameraMover::IsTap(false) && frames < 100) {
        world->StepFrame();
        ++frames;
    }
    // The zoom reset (0.02 s: two frames) and then 0.1 s of falling from 0.2.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 9);
    EXPECT_LE(mover->moveDelta, mover->moveDeltaTapDetectThreshold);
}

TEST_F(CameraMoverTest, BoundsKeepTheViewOnTheLevelAndAWiderViewSitsAtTheLowerLimit) {
    auto& screen = world->GetSystem<Engine::CameraSystem>();
    // Portrait, size 60: x within +-(50 - 60 x 0.5625), z within +-(70 - 60).
    mover->cameraTarget->SetPosition({40, 0, -40});
    world->StepFrame();
    EXPECT_NEAR(Target().x, 16.25f, 1e-4f);
    EXPECT_NEAR(Target().z, -10.0f, 1e-4f);

    // Landscape: the view (213 wide) is wider than the level (100).
    screen.SetScreenSize(1920, 1080);
    for (float x : {-30.0f, 0.0f, 30.0f}) {
        mover->cameraTarget->SetPosition({x, 0, 0});
        world->StepFrame();
        EXPECT_NEAR(Target().x, -50.0f + 60.0f * 1920.0f / 1080.0f, 1e-3f) << x;
    }

    // A screen without height leaves the camera where it is.
    screen.SetScreenSize(1080, 0);
    mover->cameraTarget->SetPosition({90, 0, 90});
    world->StepFrame();
    EXPECT_EQ(Target(), (Engine::Vector3{90, 0, 90}));
}

TEST_F(CameraMoverTest, WithoutPermissionThePlayerCannotMoveButBoundsStillApply) {
    mover->canMove = false;
    const Engine::Vector3 start = Target();
    input.InjectTouchDown(0, {500, 800});
    world->StepFrame();
    input.InjectTouchMove(0, {800, 800});
    input.InjectScroll(50.0f);
    world->StepFrame();
    EXPECT_EQ(Target(), start);
    EXPECT_EQ(Size(), 60.0f);
    mover->cameraTarget->SetPosition({0, 0, 90});
    world->StepFrame();
    EXPECT_NEAR(Target().z, 10.0f, 1e-4f);
}

TEST_F(CameraMoverTest, AFocusMoveStartedDuringAnotherEndsAtTheSecondPointWithoutAJump) {
    CameraFocusOnPoints* focus = CameraFocusOnPoints::Instance();
    ASSERT_NE(focus, nullptr);
    focus->FocusOnParking();
    world->Advance(0.1f);
    const float before = mover->virtualCameraRig->lensOrthographicSize();
    focus->FocusOnDining();
    world->StepFrame();
    const float after = mover->virtualCameraRig->lensOrthographicSize();
    // One frame of the new glide, not a leap to either end.
    EXPECT_LT(std::fabs(after - before), 3.0f);
    world->Advance(0.3f);
    const Engine::Vector3 dining = focus->diningFocusPoint->transform().position();
    EXPECT_NEAR(Target().x, dining.x, 1e-4f);
    EXPECT_NEAR(Target().z, dining.z, 1e-4f);
    EXPECT_EQ(Size(), focus->diningFocusPoint->fov);
    EXPECT_EQ(mover->previousZoom, 60.0f);  // focus moves leave the player's zoom
    focus->TweenToPreviousZoom();
    world->Advance(0.3f);
    EXPECT_EQ(Size(), 60.0f);
}

TEST_F(CameraMoverTest, TheInterfaceTakesDragsAndPinchesThatStartOnIt) {
    // A panel over the lower half of the screen.
    Engine::GameObject& panel = world->CreateGameObject("Panel");
    panel.SetLayer(Engine::kUiLayer);
    panel.AddComponent<Engine::RectTransform>();
    panel.AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
    Engine::GameObject& image = world->CreateGameObject("Image", &panel.transform());
    image.SetLayer(Engine::kUiLayer);
    image.AddComponent<Engine::RectTransform>().SetSizeDelta({1080, 960});
    image.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -480});
    image.AddComponent<Engine::Image>();
    auto* checker = PointerOverUIChecker::Instance();
    ASSERT_NE(checker, nullptr);

    const Engine::Vector3 start = Target();
    input.InjectTouchDown(0, {500, 400});
    world->StepFrame();
    EXPECT_TRUE(checker->IsPointerOverUIElement());
    input.InjectTouchMove(0, {800, 400});
    world->StepFrame();
    input.InjectTouchUp(0, {800, 400});
    world->StepFrame();
    EXPECT_EQ(Target(), start);
    input.InjectTouchDown(0, {500, 400});
    input.InjectTouchDown(1, {600, 1500});
    world->StepFrame();
    input.InjectTouchMove(1, {600, 1900});
    world->StepFrame();
    EXPECT_EQ(Size(), 60.0f);
    input.InjectTouchUp(0, {500, 400});
    input.InjectTouchUp(1, {600, 1900});
    world->StepFrames(2);

    // Only the interface layer counts.
    image.SetLayer(0);
    input.InjectTouchDown(0, {500, 400});
    world->StepFrame();
    EXPECT_FALSE(checker->IsPointerOverUIElement());
    EXPECT_FALSE(checker->GetEventSystemRaycastResults().empty());
}

TEST_F(CameraMoverTest, TheTargetMoverFollowsACarOnTheGroundAtItsOwnHeight) {
    auto* follower = mover->cameraTarget->gameObject().GetComponent<CameraTargetMover>();
    ASSERT_NE(follower, nullptr);
    mover->canClamp = false;
    Engine::GameObject& car = world->CreateGameObject("Car");
    car.transform().SetPosition({12, 3, -7});
    mover->cameraTarget->SetPosition({0, 0.5f, 0});
    follower->target = &car.transform();
    world->StepFrame();
    EXPECT_EQ(Target(), (Engine::Vector3{12, 0.5f, -7}));
    world->Destroy(car);
    world->StepFrames(2);
    EXPECT_EQ(Target(), (Engine::Vector3{12, 0.5f, -7}));
}

}  // namespace
}  // namespace Game
