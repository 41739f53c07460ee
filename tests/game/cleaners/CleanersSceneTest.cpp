/*
 * Loads the real restaurant scene from a prepared save and checks that its cleaners, seats and
 * trash templates fit together. Most tests build a Restaurant, which writes the preferences, loads
 * the scene and then exposes the cleaner manager; from there they lay trash or change the saved
 * hire count and look at which cleaners are active. Two tests use the smaller CleanersWorld
 * instead, one to read the stored data without building a scene and one to build from a broken
 * place list.
 */
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "game/customers/SeatsManager.h"
#include "game/missions/IMissions.h"
#include "tests/support/CountingMission.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/game/cleaners/CleanersWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game::Testing {
namespace {

// The restaurant from the data file, for a returning player with `hired`
// cleaners and the onboarding's two seats saved.
struct Restaurant {
    // The order matters: the save and the onboarding marks have to be in the preferences before
    // the scene loads, since the managers start from them. The manager is fetched last because it
    // exists only once the scene does.
    explicit Restaurant(std::int32_t hired) {
        // Starts from the data file's own starting state, so the fields a test doesn't set keep
        // their shipped values.
        auto state = *StartingSaveStateLoader::LoadFromFile(RestaurantScene::SceneFile(*world));
        state.cleanerWorkerDatas.numberOfCleanersHired = hired;
        state.seatsSaveData.seatUnlockedCount = 2;
        world->prefs().SetInt("OnBoardFTUEDone", 1);
        world->prefs().SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(state));
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrames(2);
        manager = CleanerWorkersManager::Instance();
    }
    // Counts the cleaners whose own active flag is set. Unhired ones stay in the list but are
    // switched off, so the list's size says nothing about hires.
    std::size_t Shown() const {
        std::size_t shown = 0;
        for (const auto& cleaner : manager->cleaners) shown += cleaner->activeSelf() ? 1 : 0;
        return shown;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    // Not owned: it points into the world above and is valid as long as that world keeps the
    // scene.
    CleanerWorkersManager* manager = nullptr;
};

TEST(CleanersData, OneCleanerPlacePerHirePriceAndAWalkTimeAboveZeroAtEveryLevel) {
    CleanersWorld data;
    const auto& workers = data.tree["cleaners"]["workers"];
    // Places and prices must match one to one, or a hire could be bought without a place to put
    // it, or a place could have no price.
    ASSERT_EQ(workers.size(), data.state.cleanerWorkerDatas.cleanerCosts.size());
    for (const auto& place : workers)
        for (const char* key : {"stand", "drop", "bin"}) EXPECT_EQ(place[key]["position"].size(), 3u) << key;
    const UpgradeDatas& speed = data.state.cleanerWorkerDatas.speedUpgradeDatas;
    // The top level is included, as it gives the shortest walk time when the step is positive. A
    // value of zero or less would make the cleaner fall back to its minimum and log a warning.
    for (std::int32_t level = 0; level <= speed.maxLevel; ++level)
        EXPECT_GT(static_cast<float>(speed.baseValue) - static_cast<float>(speed.toIncreaseValue) * static_cast<float>(level), 0.0f)
            << "level " << level;
}

TEST(CleanersScene, TheRestaurantShowsTheSavedCleanersMarksEverySeatAndKnowsTheTrashTemplates) {
    Restaurant restaurant(2);
    ASSERT_NE(restaurant.manager, nullptr);
    // Six cleaners are built whatever the save says; the two hired ones are the first in the list.
    ASSERT_EQ(restaurant.manager->cleaners.size(), 6u);
    EXPECT_TRUE(restaurant.manager->cleaners[0]->activeSelf());
    EXPECT_TRUE(restaurant.manager->cleaners[1]->activeSelf());
    EXPECT_EQ(restaurant.Shown(), 2u);
    EXPECT_FALSE(restaurant.manager->ManagerHired());

    const auto* registry = GlobalVariablesContainer::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->trashStinkEffect);
    ASSERT_EQ(registry->foodTrash.size(), 7u);
    for (const auto& prop : registry->foodTrash) EXPECT_TRUE(prop);

    const SeatsManager* seats = SeatsManager::Instance();
    ASSERT_NE(seats, nullptr);
    ASSERT_FALSE(seats->allSeats.empty());
    for (const auto& seat : seats->allSeats) {
        ASSERT_TRUE(seat->trashCollectButton);
        // The link has to lead back to the same seat, as a marker tied to another one would queue
        // the wrong stack.
        EXPECT_EQ(seat->trashCollectButton->seat.Get(), seat.Get());
    }
}

TEST(CleanersScene, TheHiredCleanerClearsASeatOfTheRestaurantAndFreesIt) {
    Restaurant restaurant(1);
    SeatsManager& seats = *SeatsManager::Instance();
    Seat& seat = *seats.allSeats.at(0);
    ASSERT_TRUE(seat.IsFree());
    EconomyManager& wallet = *EconomyManager::Instance();
    const double cash = wallet.CashCount();
    Engine::Ref<TrashStack> stack(CleanersWorld::LayTrash(*restaurant.world, seat, 2, 40.0f));
    EXPECT_FALSE(seat.IsFree());

    // Two waits, because the seat is freed at the pick-up while the stack still has to be carried
    // to the bin.
    for (float t = 0.0f; t < 30.0f && !seat.IsFree(); t += CleanersWorld::Frame) restaurant.world->StepFrame();
    EXPECT_TRUE(seat.IsFree());
    // A tenth of 40, with a small tolerance because the cost is a float and the cash a double.
    EXPECT_NEAR(wallet.CashCount() - cash, 4.0, 1e-4);
    for (float t = 0.0f; t < 30.0f && stack; t += CleanersWorld::Frame) restaurant.world->StepFrame();
    EXPECT_FALSE(stack) << "thrown away";
}

TEST(CleanersScene, ASavedCountOutsideTheCleanerPlacesIsUsedClampedAndKept) {
    struct Case {
        std::int32_t saved;
        std::size_t shown;
        bool logged;
    };
    // Six places exist, so -1 shows none and 9 shows six, each with a warning. The limits 0 and 6
    // are valid and stay silent.
    for (const Case& c : {Case{-1, 0, true}, Case{0, 0, false}, Case{6, 6, false}, Case{9, 6, true}}) {
        SCOPED_TRACE(c.saved);
        // Created before the restaurant, because the warning comes while the scene is starting.
        Engine::Testing::LogCapture logs;
        Restaurant restaurant(c.saved);
        EXPECT_EQ(restaurant.Shown(), c.shown);
        // The clamp affects what is shown, not the save: a stored 9 is still 9 afterwards.
        EXPECT_EQ(SaveDatasManager::Instance()->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired, c.saved);
        EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "hired cleaners saved") > 0, c.logged);
    }
}

TEST(CleanersScene, HiringShowsTheNewCleanerAndTellsItsMissionsAndTheTutorialOnce) {
    Restaurant restaurant(1);
    auto& mission = restaurant.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    restaurant.manager->cleanerHireMissions.emplace_back(Engine::Ref<IMissions>(static_cast<IMissions*>(&mission)));
    int tutorial = 0;
    restaurant.manager->OnCleanerWorkerHire = [&] { ++tutorial; };

    // The caller raises the saved count first; the call below then brings the scene in line with
    // it and reports the hire.
    ++SaveDatasManager::Instance()->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired;
    restaurant.manager->CleanerWorkerHired();
    EXPECT_EQ(restaurant.Shown(), 2u);
    EXPECT_EQ(mission.progress, 1);
    EXPECT_EQ(tutorial, 1);
    EXPECT_FALSE(restaurant.manager->CheckAllCleanerWorkerUnlocked());

    // Jumps from 2 to 6 with a single call, which shows that the display follows the saved count
    // rather than adding one cleaner per call.
    SaveDatasManager::Instance()->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired = 6;
    restaurant.manager->CleanerWorkerHired();
    EXPECT_EQ(restaurant.Shown(), 6u);
    EXPECT_EQ(tutorial, 1) << "the tutorial hook runs once";
    EXPECT_TRUE(restaurant.manager->CheckAllCleanerWorkerUnlocked());
}

TEST(CleanersScene, ACleanerPlaceWithoutItsStandKeepsEveryCleanerOff) {
    Engine::Testing::LogCapture logs;
    CleanersWorld room;
    // The second place is empty, so its entry has no stand, while the first is complete. One bad
    // place is enough to leave the whole list empty, and the error is logged once.
    room.Places({{{0, 0, 0}, {0, 0, -4}, {0, 0.6f, -5}}, {}});
    room.Build();
    EXPECT_TRUE(room.manager->cleaners.empty());
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Error, "has no stand"), 1u);
}

}  // namespace
}  // namespace Game::Testing
