/*
 * Boots a test world through the boot scene and follows GameInit as it waits, fills the progress
 * bar and loads the restaurant. Further tests reload the restaurant to check that one GameManager
 * remains, and call ClearAll to check that saved keys go. Every test starts with the boot scene
 * loaded and no frame stepped yet.
 */
#include "game/boot/GameInit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/scene/BootScene.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

class Boot : public ::testing::Test {
protected:
    Boot() {
        BootScene::Register(world);
        // Saved before any scene loads, so the restaurant finds the onboarding already done.
        TestSupport::MarkOnboardingDone(world.prefs());
        RestaurantScene::Register(world);
        world.LoadScene(BootScene::BuildIndex);
    }

    GameInit* Init() const { return world.FindObjectOfType<GameInit>(); }

    // Declared before world, so it is constructed first and also outlives it.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
};

TEST_F(Boot, LoadsTheRestaurantAfterOneFrameFiveFramesAndOneSecondWithTheBarFollowingTheLoad) {
    ASSERT_NE(Init(), nullptr);
    GameInit& init = *Init();
    ASSERT_TRUE(init.progressSlider);
    world.StepFrame();
    EXPECT_EQ(GameInit::instance, nullptr);  // registered one frame after the start
    world.StepFrame();
    EXPECT_EQ(GameInit::instance, &init);
    // Seven steps in all: one for the start, one that ends the first wait, and five for the rest.
    world.StepFrames(5);
    const double waitStart = world.time().time();  // the six frame waits are over

    float lastFill = init.progressSlider->fillAmount();
    while (!init.asyncOperation) {
        // Fails the test instead of looping forever if the load never begins.
        ASSERT_LT(world.time().time() - waitStart, 1.1) << "the load never started";
        world.StepFrame();
        const float fill = init.progressSlider->fillAmount();
        EXPECT_GE(fill, lastFill);
        EXPECT_LE(fill, init.fillBeforeLoad);
        lastFill = fill;
    }
    // The start is only noticed at a frame's end, hence a tolerance of one and a half frames.
    EXPECT_NEAR(world.time().time() - waitStart, 1.0, 1.5 * Engine::Testing::TestWorld::FrameSeconds);
    // A bar stuck at zero would pass the checks in the loop, so it must also have moved.
    EXPECT_GT(lastFill, 0.0f);
    EXPECT_EQ(init.asyncOperation->buildIndex(), RestaurantScene::BuildIndex);

    // The bar follows the load's progress; held at 0.9, the scene waits.
    auto operation = init.asyncOperation;
    // The test keeps its own handle, because init goes away with the boot scene while isDone is
    // read after the switch.
    operation->SetAllowSceneActivation(false);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    // The load fills what remains of the bar: if fillBeforeLoad were 0.5, it would stand at 0.95
    // here.
    EXPECT_FLOAT_EQ(init.progressSlider->fillAmount(), init.fillBeforeLoad + (1.0f - init.fillBeforeLoad) * 0.9f);
    EXPECT_EQ(world.activeScene().buildIndex(), BootScene::BuildIndex);
    operation->SetAllowSceneActivation(true);
    world.StepFrames(2);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(world.activeScene().buildIndex(), RestaurantScene::BuildIndex);
    EXPECT_EQ(GameInit::instance, nullptr);  // the boot scene is gone
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(Boot, GameManagerSurvivesALoadAndASecondOneDestroysItself) {
    // Long enough for the frame waits, the one-second wait and the load.
    world.Advance(1.5f);
    ASSERT_EQ(world.activeScene().buildIndex(), RestaurantScene::BuildIndex);
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.time().targetFrameRate(), GameManager::TargetFrameRate);

    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrame();
    // The same pointer shows that the older manager stayed and the newcomer went, which the count
    // of one alone would not.
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(Boot, ClearAllErasesEverySavedKeyAndNothingInTheBootSceneCanBeTappedToRunIt) {
    EXPECT_TRUE(world.FindObjectsOfType<Engine::Button>(true).empty());
    // Planted first, so that their absence afterwards proves the erasing.
    world.prefs().SetInt("sound", 1);
    world.prefs().SetString("GameSave", "{}");
    Init()->ClearAll();
    EXPECT_FALSE(world.prefs().HasKey("sound"));
    EXPECT_FALSE(world.prefs().HasKey("GameSave"));
    Init()->VersionText();
    EXPECT_TRUE(log.Contains("Tarvik SDK Verison : 1.0.0"));
}

}  // namespace
}  // namespace Game
