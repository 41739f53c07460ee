// The frame-rate label, the spin-in, the slot spawner and the layout operations.
#include "engine/fx/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/core/devtools/EditorButtonTool.h"
#include "game/core/devtools/FPSText.h"
#include "game/core/devtools/SlotSpawner.h"
#include "game/core/devtools/Test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Game {
namespace {

TEST(DevToolsTest, TheFrameRateLabelReadsTheUnscaledRateOnceARealSecond) {
    Engine::Testing::TestWorld world;
    FPSText* fps = nullptr;
    world.Build([&] {
        Engine::GameObject& object = world.CreateGameObject("FPS");
        fps = &object.AddComponent<FPSText>();
        fps->fpsText = object.AddComponent<Engine::Text>();
    });
    world.Step(0.02f);
    EXPECT_EQ(fps->fpsText->text(), "FPS: 50");
    EXPECT_FLOAT_EQ(fps->fps, 50.0f);

    // Game time stands still: the label still moves on with real seconds.
    world.time().SetTimeScale(0.0f);
    world.Advance(0.9f, 0.04f);
    EXPECT_EQ(fps->fpsText->text(), "FPS: 50");  // not a second yet
    // 0.9 s and 0.2 s make 1.1 s since the first write, past the one-second mark, although game
    // time is stopped.
    world.Advance(0.2f, 0.04f);
    EXPECT_EQ(fps->fpsText->text(), "FPS: 25");
    // The frames are now 0.1 s long, but about 0.6 s has passed since the last write, so the old
    // 25 stays.
    world.Advance(0.5f, 0.1f);
    EXPECT_EQ(fps->fpsText->text(), "FPS: 25");
    world.Advance(0.7f, 0.1f);
    EXPECT_EQ(fps->fpsText->text(), "FPS: 10");
}

// Scale and turn run at the same time from one call: the scale takes one duration of 0.5 s, while
// the turn repeats in loops of 0.5 s, of which 1.2 s holds two whole ones.
TEST(DevToolsTest, TheSpinInGrowsTheObjectWhileItTurnsItsLoops) {
    Engine::Testing::TestWorld world;
    Game::Test* spin = nullptr;
    world.Build([&] {
        Engine::GameObject& object = world.CreateGameObject("TutorialObject");
        spin = &object.AddComponent<Game::Test>();
        spin->duration = 0.5f;
        spin->loopDuration = 1.2f;  // two loops
        auto& effect = world.CreateGameObject("Roll", &object.transform()).AddComponent<Engine::ParticleSystem>();
        // Left to play by itself, the effect would satisfy the isPlaying check below without the
        // call under test.
        effect.SetPlayOnAwake(false);
        spin->rollEffect = effect;
    });
    world.StepFrame();
    spin->ActiveWithEffectforFTUE();
    // Checked before a frame passes, so the call itself must set the scale to zero.
    EXPECT_EQ(spin->transform().localScale().x, 0.0f);
    EXPECT_TRUE(spin->rollEffect->isPlaying());
    world.Advance(0.5f);
    EXPECT_NEAR(spin->transform().localScale().x, 1.0f, 1e-5f);
    // Halfway through the second loop the turn starts again from the start.
    world.Advance(0.25f);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 270.0f, 1.0f);
    // This reaches 1.25 s, past the end of the second loop at 1.0 s, so the turn has settled and
    // the tolerance can be tight.
    world.Advance(0.5f);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 180.0f, 1e-3f);
}

// SpawnSlots makes one copy for each old slot, at that slot's place on the path, and leaves
// slotIndex at 3; the timed spawn then carries on with number 4 at the path's start.
TEST(DevToolsTest, TheSlotSpawnerNumbersItsCopiesOnFromTheOldSlots) {
    Engine::Testing::TestWorld world;
    SlotSpawner* spawner = nullptr;
    Engine::GameObject* lane = nullptr;
    world.Build([&] {
        lane = &world.CreateGameObject("Lane");
        // A straight path 10 long makes a position easy to work out: 0.5 of the way lies at x = 5.
        auto& path = lane->AddComponent<Engine::SplinePath>(std::vector<Engine::Vector3>{{0, 0, 0}, {10, 0, 0}}, false);
        Engine::GameObject& slot = world.CreateGameObject("Car Slot", &lane->transform());
        slot.AddComponent<Engine::SplineFollower>().SetPath(&path);
        spawner = &world.CreateGameObject("Spawner").AddComponent<SlotSpawner>();
        spawner->slotToSpawn = slot;
        spawner->intervalTime = 1.0f;
        for (double at : {0.2, 0.5, 0.8}) {
            Engine::GameObject& old = world.CreateGameObject("Old", &lane->transform());
            auto& follower = old.AddComponent<Engine::SplineFollower>();
            follower.SetPath(&path);
            follower.SetPercent(at);
            spawner->oldSlots.emplace_back(follower);
        }
    });
    world.StepFrame();
    spawner->SpawnSlots();
    EXPECT_EQ(spawner->slotIndex, 3);
    for (int n = 1; n <= 3; ++n) {
        Engine::GameObject* copy = world.Find("Slot (" + std::to_string(n) + ")");
        ASSERT_NE(copy, nullptr) << n;
        EXPECT_EQ(copy->transform().parent(), &lane->transform());
        EXPECT_NEAR(copy->GetComponent<Engine::SplineFollower>()->GetPercent(), 0.2 + 0.3 * (n - 1), 1e-9);
        EXPECT_NEAR(copy->transform().position().x, 10.0f * static_cast<float>(0.2 + 0.3 * (n - 1)), 1e-4f);
    }
    // Clearing the time gathered so far makes 1.05 s cover the one-second interval once and not
    // twice.
    spawner->elapsedTime = 0.0f;
    world.Advance(1.05f);
    Engine::GameObject* timed = world.Find("Car Slot (4)");
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->GetComponent<Engine::SplineFollower>()->GetPercent(), 0.0);
    EXPECT_EQ(timed->transform().parent(), &lane->transform());
}

TEST(DevToolsTest, TheLayoutOperationsMoveAndCopyAsTheToolsNeed) {
    Engine::Testing::TestWorld world;
    EditorButtonTool* tool = nullptr;
    Engine::GameObject* seat = nullptr;
    world.Build([&] {
        Engine::GameObject& object = world.CreateGameObject("Tool");
        // The parent's yaw of 90 keeps local and world rotation apart, so a copy taking the world
        // yaw of the one before has a local yaw 90 higher than that one's.
        object.transform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        tool = &object.AddComponent<EditorButtonTool>();
        Engine::GameObject& arrow = world.CreateGameObject("Arrow", &object.transform());
        arrow.transform().SetLocalPosition({2.0f, 0.5f, 1.0f});
        arrow.transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 10.0f, 0.0f));
        tool->instantiatableObject = arrow;
        seat = &world.CreateGameObject("Seat");
        seat->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        tool->objs.emplace_back(*seat);
    });
    world.StepFrame();

    tool->InstantiateQueueArrowSlot();
    Engine::GameObject* first = world.Find("Customer Queue Arrow Slot (1)");
    Engine::GameObject* second = world.Find("Customer Queue Arrow Slot (2)");
    Engine::GameObject* last = world.Find("Customer Queue Arrow Slot (20)");
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(last->transform().parent(), &tool->transform());
    EXPECT_EQ(first->transform().localPosition(), (Engine::Vector3{2.0f, 0.5f, 1.0f}));
    // Twenty copies have 19 gaps, so 25.65 comes to 1.35 a gap on average, with the first copy on
    // the arrow's own place and the last at x = -23.65.
    EXPECT_NEAR(first->transform().localPosition().x - last->transform().localPosition().x, 25.65f, 1e-4f);
    EXPECT_EQ(last->transform().localPosition().y, 0.5f);
    EXPECT_EQ(last->transform().localPosition().z, 1.0f);
    // Each copy takes the world rotation of the one before as its own.
    EXPECT_NEAR(second->transform().localEulerAngles().y, first->transform().eulerAngles().y, 1e-3f);

    tool->ChangePositions();  // along its forward: +x at a yaw of 90
    EXPECT_NEAR(seat->transform().position().x, 0.15f, 1e-5f);
    tool->MoveArrowCubes();
    // The seat has no parent, so local and world x agree; the result lies 0.25 below the 0.15 that
    // ChangePositions left.
    EXPECT_NEAR(seat->transform().localPosition().x, -0.1f, 1e-5f);
    tool->InstantiateSeatNavMeshExclude();
    Engine::GameObject* exclude = world.Find("Seat Nav Mesh Exclude");
    ASSERT_NE(exclude, nullptr);
    EXPECT_EQ(exclude->transform().parent(), &seat->transform());
    EXPECT_EQ(exclude->transform().localPosition(), (Engine::Vector3{0.0f, 1.0f, 0.0f}));
}

}  // namespace
}  // namespace Game
