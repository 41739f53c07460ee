/*
 * Exercises an orthographic camera from projection up to input. The fixture puts one tagged camera
 * 10 units above the ground, looking straight down on a 1000 x 2000 screen, and the tests compare
 * world, viewport and screen points and pointer rays with numbers worked out by hand. Later tests
 * drive the same camera through virtual camera rigs and send taps to a canvas standing in the
 * world. Rigs and taps take effect only when the world steps a frame, so those tests step before
 * they check.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/ExpectVector.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/WorldCanvasProjector.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using TestSupport::ExpectNear;

class CameraTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    // The reference is taken from world, so world has to be declared first: members are
    // initialised in declaration order.
    CameraSystem& cameras = world.GetSystem<CameraSystem>();
    Camera* camera = nullptr;

    void SetUp() override {
        // 1000 / 2000 gives an aspect of 0.5. With orthographic size 5 the view reaches 5 units up
        // and down and 2.5 to each side, and the expected values below build on that.
        cameras.SetScreenSize(1000, 2000);
        GameObject& o = world.CreateGameObject("Main Camera");
        o.SetTag(Camera::kMainCameraTag);
        o.transform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));  // looking straight down
        camera = &o.AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
    }
};

TEST_F(CameraTest, ProjectsTheGroundBothWays) {
    ASSERT_EQ(Camera::main(world), camera);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    struct Case {
        Vector3 world;
        Vector3 viewport;
    } cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}},
        {{2.5f, 0, 5}, {1, 1, 10}},       // half width is size x aspect = 2.5
        {{-2.5f, 0, -5}, {0, 0, 10}},
        {{1.25f, 4, 0}, {0.75f, 0.5f, 6}},  // height only changes the distance
    };
    // Worked for {1.25, 4, 0}: 1.25 is half of the half width 2.5, so viewport x is 0.5 + 0.25 =
    // 0.75, and the depth is 10 - 4 = 6. On screen that is (750, 1000, 6). The depth in z is what
    // lets ScreenToWorldPoint recover the height of 4.
    for (const auto& c : cases) {
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        const Vector3 screen = camera->WorldToScreenPoint(c.world);
        ExpectNear(screen, {c.viewport.x * 1000, c.viewport.y * 2000, c.viewport.z}, 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
    }
    // Pixel (1000, 2000) is the top right corner, hence x 2.5 and z 5. The ray starts 0.3 units in
    // front of the camera, at 10 - 0.3 = 9.7, and points straight down, because orthographic rays
    // are parallel.
    const Ray ray = camera->ScreenPointToRay({1000, 2000});
    ExpectNear(ray.origin, {2.5f, 9.7f, 5});
    ExpectNear(ray.direction, {0, -1, 0});
}

TEST_F(CameraTest, TiltedCameraRaysPassThroughThePointsItShows) {
    // the restaurant's view: pitched down and turned
    camera->transform().SetPositionAndRotation({-20, 30, -20}, Quaternion::Euler(50, 45, 0));
    camera->SetOrthographicSize(12.0f);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 0, -3}, Vector3{-6, 1.5f, 8}}) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
        const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const Vector3 toPoint = p - ray.origin;
        // Taking away the part of toPoint that runs along the ray leaves the perpendicular
        // distance from the point to the ray, provided the direction has length 1.
        const Vector3 offLine = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT(offLine.magnitude(), 1e-3f);
        EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f);  // in front of the camera
    }
}

TEST_F(CameraTest, ViewportRectangleSetsTheAspectAndAnEmptyScreenNeverDivides) {
    // The right half of the screen is 500 x 2000 pixels, so the aspect is 0.25. The world origin
    // sits in the middle of that half, at x 500 + 250 = 750.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 0.25f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {750, 1000, 10}, 1e-3f);

    Device phone;
    phone.SetScreenSize(1080, 2400);
    cameras.ApplyDevice(phone);
    EXPECT_EQ(camera->pixelHeight(), 2400);

    // Width over height would divide by zero here, so the aspect falls back to 1 and every
    // projection must still give finite numbers.
    cameras.SetScreenSize(1000, 0);
    EXPECT_EQ(camera->aspect(), 1.0f);
    EXPECT_TRUE(Finite(camera->WorldToScreenPoint({3, 0, 3})));
    EXPECT_TRUE(Finite(camera->ScreenToWorldPoint({10, 10, 1})));
    EXPECT_TRUE(Finite(camera->ScreenPointToRay({10, 10}).origin));
    // A size of zero shrinks the view to nothing, which is a second divisor that can be zero when
    // a world point is scaled to the viewport.
    camera->SetOrthographicSize(0.0f);
    EXPECT_TRUE(Finite(camera->WorldToViewportPoint({3, 0, 3})));
}

TEST_F(CameraTest, LiveRigFollowsItsTargetAndSetsTheLensAtTheEndOfTheFrame) {
    GameObject& target = world.CreateGameObject("CameraTarget");
    GameObject& rigObject = world.CreateGameObject("Rig");
    rigObject.transform().SetRotation(Quaternion::Euler(60, 45, 0));
    auto& rig = rigObject.AddComponent<VirtualCamera>();
    rig.SetFollow(&target.transform());
    rig.SetFollowOffset({0, 20, -10});
    rig.SetLensOrthographicSize(60);

    target.transform().SetPosition({3, 0, 4});
    world.StepFrame();
    // The offset is added along the world axes and not turned by the rig's rotation: {3, 0, 4} +
    // {0, 20, -10} = {3, 20, -6}.
    ExpectNear(camera->transform().position(), {3, 20, -6});
    EXPECT_EQ(camera->orthographicSize(), 60.0f);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(60, 45, 0)), 0.01f);

    // a rig of higher priority takes over; when it goes, the first one is live again
    GameObject& closeUp = world.CreateGameObject("CloseUp");
    auto& second = closeUp.AddComponent<VirtualCamera>();
    second.SetPriority(20);
    second.SetLensOrthographicSize(8);
    world.StepFrame();
    EXPECT_EQ(camera->orthographicSize(), 8.0f);
    closeUp.SetActive(false);
    // A new value tells a camera that reads the first rig again from one that merely went back to
    // the earlier 60.
    rig.SetLensOrthographicSize(13);
    world.StepFrame();
    EXPECT_EQ(camera->orthographicSize(), 13.0f);

    // the follow target gone: the rig stays where it was
    world.Destroy(target);
    world.StepFrames(2);
    ExpectNear(camera->transform().position(), {3, 20, -6});
}

TEST_F(CameraTest, WorldSpaceCanvasTakesTapsOnceTheProjectorIsWired) {
    // A 2 x 2 button lying on the ground under the camera.
    GameObject& canvasObject = world.CreateGameObject("WorldCanvas");
    canvasObject.AddComponent<RectTransform>().SetSizeDelta({2, 2});
    canvasObject.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    canvasObject.transform().SetPositionAndRotation({1, 0, 1}, Quaternion::Euler(90, 0, 0));
    canvasObject.transform().SetLocalScale(Vector3::one());
    GameObject& buttonObject = world.CreateGameObject("Button", &canvasObject.transform());
    buttonObject.AddComponent<RectTransform>().SetSizeDelta({2, 2});
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick.AddPersistent([&] { ++clicks; });
    auto& events = world.GetSystem<EventSystem>();
    // The button's centre is at viewport (0.5 + 1 / 5, 0.5 + 1 / 10) = (0.7, 0.6), which is pixel
    // (700, 1200).
    const Vector3 centre = camera->WorldToScreenPoint({1, 0, 1});
    const Vector2 onButton{centre.x, centre.y};

    // Until the projector is wired, a world-space canvas has no place on the screen, so the event
    // system reports no bounds for its button.
    EXPECT_FALSE(events.ScreenBounds(*buttonObject.GetComponent<RectTransform>()));
    WorldCanvasProjector::Wire(world);
    const auto bounds = events.ScreenBounds(*buttonObject.GetComponent<RectTransform>());
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->width, 400.0f, 0.01f);  // 2 of the 5 world units across 1000 pixels

    world.GetSystem<Input>().InjectTap(onButton);
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    // The button covers x from 500 to 900, so a tap at 950 misses it and the count stays at 1.
    world.GetSystem<Input>().InjectTap({onButton.x + 250.0f, onButton.y});
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);

    // Behind the camera nothing is placed.
    canvasObject.transform().SetPosition({1, 20, 1});
    // The canvas now hangs at height 20 while the camera at height 10 looks down, which gives a
    // depth of -10.
    EXPECT_FALSE(events.ScreenBounds(*buttonObject.GetComponent<RectTransform>()));
}

}  // namespace
}  // namespace Engine
