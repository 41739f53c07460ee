// The food-truck scene's camera: what turns it on and what its bounds are made of.
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestWorld.h"
#include "game/core/camera/FoodTruckCameraMover.h"
#include "game/core/camera/PointerOverUIChecker.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Wires a FoodTruckCameraMover to a target and a rig in a fresh world for each test. Build has to
// run first: the pointers below stay null until then, and the objects behind them belong to the
// world.
class FoodTruckCameraTest : public ::testing::Test {
protected:
    void Build(bool withBounds) {
        world.Build([&] {
            world.CreateGameObject("PointerOverUIChecker").AddComponent<PointerOverUIChecker>();
            Engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
            cameraObject.SetTag(Engine::Camera::kMainCameraTag);
            camera = &cameraObject.AddComponent<Engine::Camera>();
            target = &world.CreateGameObject("CameraTarget").transform();
            rig = &world.CreateGameObject("Rig").AddComponent<Engine::VirtualCamera>();
            Engine::GameObject& moverObject = world.CreateGameObject("FoodTruckCameraMover");
            mover = &moverObject.AddComponent<FoodTruckCameraMover>();
            mover->cameraTarget = target;
            mover->virtualCameraRig = rig;
            // Both keys hold the value 1, which makes the curve flat between 10 and 60, so the
            // drag speed is the same wherever it is sampled in that range.
            mover->dragSpeed = Engine::AnimationCurve({{10.0f, 1.0f}, {60.0f, 1.0f}});
            mover->maxFOV = 40.0f;
            mover->canMove = true;
            if (withBounds) {
                Engine::GameObject& level = world.CreateGameObject("LevelBounds");
                // Centred on the origin and 100 by 140 in size, so its edges lie at x = -50 and 50
                // and at z = -70 and 70. The clamp expectations further down start from these
                // numbers.
                mover->levelBoundsCollider =
                    level.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{100.0f, 1.0f, 140.0f});
            }
        });
        world.StepFrame();
    }
    // One finger presses at x = 500, moves right in steps of 40 (540, 580 and so on up to 700) and
    // lifts there. A frame runs after each event so that the press, the moves and the release are
    // seen separately.
    void Drag() {
        auto& input = world.GetSystem<Engine::Input>();
        input.InjectTouchDown(0, {500, 800});
        world.StepFrame();
        for (int i = 1; i <= 5; ++i) {
            input.InjectTouchMove(0, {500.0f + 40.0f * static_cast<float>(i), 800.0f});
            world.StepFrame();
        }
        input.InjectTouchUp(0, {700, 800});
        world.StepFrame();
    }

    Engine::Testing::TestWorld world;
    Engine::Camera* camera = nullptr;
    Engine::Transform* target = nullptr;
    Engine::VirtualCamera* rig = nullptr;
    FoodTruckCameraMover* mover = nullptr;
};

TEST_F(FoodTruckCameraTest, WithoutABoundsColliderTheCameraNeitherMovesNorIsClamped) {
    Build(false);
    EXPECT_EQ(mover->previousZoom, 40.0f);
    EXPECT_EQ(camera->orthographicSize(), 40.0f);
    // Far outside the box the other test uses, so a clamp would show as a changed position, just
    // as a pan would.
    target->SetPosition({500.0f, 0.0f, 500.0f});
    Drag();
    EXPECT_EQ(target->position(), (Engine::Vector3{500.0f, 0.0f, 500.0f}));
    EXPECT_FALSE(mover->isDragging);
}

TEST_F(FoodTruckCameraTest, TheBoundsFollowTheRigsLensAndTheCamerasOwnAspect) {
    Build(true);
    const Engine::Vector3 start = target->position();
    Drag();
    EXPECT_NE(target->position().x, start.x);  // the player pans

    // A viewport of half the screen's width halves the camera's aspect.
    camera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    // The expectations take this as half the view's height: 20 units along z and 20 times the
    // aspect along x.
    rig->SetLensOrthographicSize(20.0f);
    // Past two edges at once, to check x and z in a single frame. The 3 in y has to survive, since
    // the bounds leave the height alone.
    target->SetPosition({1000.0f, 3.0f, -1000.0f});
    world.StepFrame();
    const auto& screen = world.GetSystem<Engine::CameraSystem>();
    const float aspect = 0.5f * static_cast<float>(screen.screenWidth()) / static_cast<float>(screen.screenHeight());
    ASSERT_FLOAT_EQ(camera->aspect(), aspect);
    // The view's edge stops at the collider's edge, so the target stops earlier. On a screen of
    // 1080 by 1920, say, the aspect is 0.28125 and the limit is 50 - 5.625 = 44.375.
    EXPECT_FLOAT_EQ(target->position().x, 50.0f - 20.0f * aspect);
    EXPECT_FLOAT_EQ(target->position().z, -70.0f + 20.0f);
    EXPECT_EQ(target->position().y, 3.0f);

    // No input needed: the bounds apply every frame, even with the player's moves off.
    mover->canMove = false;
    target->SetPosition({-1000.0f, 0.0f, 0.0f});
    world.StepFrame();
    EXPECT_FLOAT_EQ(target->position().x, -50.0f + 20.0f * aspect);
}

}  // namespace
}  // namespace Game
