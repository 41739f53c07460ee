#include "engine/physics/WorldTapDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITapHandler.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

struct TapLog final : Component, ITapHandler {
    int presses = 0;
    int taps = 0;
    void OnPress() override { ++presses; }
    void OnTap() override { ++taps; }
};

// A camera looking down on two machines side by side on the ground.
class WorldTapTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    Camera* camera = nullptr;
    TapLog* grill = nullptr;
    TapLog* fryer = nullptr;
    WorldTapDetector& taps = world.GetSystem<WorldTapDetector>();

    void SetUp() override {
        world.GetSystem<CameraSystem>().SetScreenSize(1000, 1000);
        GameObject& c = world.CreateGameObject("Main Camera");
        c.SetTag(Camera::kMainCameraTag);
        c.transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
        camera = &c.AddComponent<Camera>();
        camera->SetOrthographicSize(10);
        grill = &Machine("grill", {-5, 0, 0});
        fryer = &Machine("fryer", {5, 0, 0});
    }
    TapLog& Machine(const char* name, Vector3 at) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>(Vector3{}, Vector3{2, 2, 2});
        return o.AddComponent<TapLog>();
    }
    Vector2 ScreenOf(const TapLog& log) {
        const Vector3 s = camera->WorldToScreenPoint(log.transform().position());
        return {s.x, s.y};
    }
};

TEST_F(WorldTapTest, PressAndReleaseOverTheSameColliderIsATap) {
    Input& input = world.GetSystem<Input>();
    input.InjectTap(ScreenOf(*grill));
    world.StepFrames(2);  // press in one frame, release in the next
    EXPECT_EQ(grill->presses, 1);
    EXPECT_EQ(grill->taps, 1);
    EXPECT_EQ(fryer->taps, 0);
}

TEST_F(WorldTapTest, ReleaseOverAnotherColliderOrNothingIsNoTap) {
    Input& input = world.GetSystem<Input>();
    input.InjectTouchDown(0, ScreenOf(*grill));
    world.StepFrame();
    input.InjectTouchMove(0, ScreenOf(*fryer));
    world.StepFrame();
    input.InjectTouchUp(0, ScreenOf(*fryer));
    world.StepFrame();
    EXPECT_EQ(grill->presses, 1);
    EXPECT_EQ(grill->taps, 0);
    EXPECT_EQ(fryer->taps, 0);

    taps.Press(ScreenOf(*fryer));
    EXPECT_FALSE(taps.Release({500, 500}));  // between the two machines
    EXPECT_EQ(fryer->taps, 0);
    // a collider switched off while held does not take the release
    taps.Press(ScreenOf(*fryer));
    fryer->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(taps.Release(ScreenOf(*fryer)));
}

TEST_F(WorldTapTest, TappingAnObjectDirectlyGoesThroughTheCamera) {
    EXPECT_TRUE(taps.TapObject(fryer->gameObject()));
    EXPECT_EQ(fryer->taps, 1);

    // a crate above the grill takes its taps: the direct path is the player's path
    GameObject& crate = world.CreateGameObject("crate");
    crate.transform().SetPosition({-5, 3, 0});
    crate.AddComponent<BoxCollider>(Vector3{}, Vector3{3, 1, 3});
    EXPECT_FALSE(taps.TapObject(grill->gameObject()));
    EXPECT_EQ(grill->taps, 0);

    // out of view: the camera shows x from -10 to 10
    fryer->transform().SetPosition({30, 0, 0});
    EXPECT_FALSE(taps.TapObject(fryer->gameObject()));
    EXPECT_EQ(fryer->taps, 1);

    GameObject& bare = world.CreateGameObject("bare");
    EXPECT_THROW(taps.TapObject(bare), std::invalid_argument);
}

TEST_F(WorldTapTest, TargetsAreWhatATapCanReachWithTheirPoints) {
    // a plain box has no handler; the fryer is out of view; the grill is covered
    world.CreateGameObject("wall").AddComponent<BoxCollider>(Vector3{}, Vector3{1, 1, 1});
    auto listed = [&] {
        std::vector<std::string> names;
        for (const auto& target : taps.Targets()) names.push_back(target.object->name());
        return names;
    };
    ASSERT_EQ(listed(), (std::vector<std::string>{"grill", "fryer"}));
    const auto targets = taps.Targets();
    EXPECT_NEAR(targets[1].screenPoint.x, ScreenOf(*fryer).x, 0.5f);
    EXPECT_NEAR(targets[1].screenPoint.y, ScreenOf(*fryer).y, 0.5f);
    // the listed point is one a tap reaches
    taps.Tap(targets[1].screenPoint);
    EXPECT_EQ(fryer->taps, 1);

    fryer->transform().SetPosition({30, 0, 0});
    GameObject& crate = world.CreateGameObject("crate");
    crate.transform().SetPosition({-5, 3, 0});
    crate.AddComponent<BoxCollider>(Vector3{}, Vector3{3, 1, 3});
    EXPECT_TRUE(listed().empty());
    crate.SetActive(false);
    grill->SetEnabled(false);  // a switched-off handler takes no taps either
    EXPECT_TRUE(listed().empty());
    grill->SetEnabled(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"grill"}));
}

}  // namespace
}  // namespace Engine
