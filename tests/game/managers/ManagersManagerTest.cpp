/*
 * Launches a kitchen and checks what a manager's level does: which record a kind maps to, how a
 * hire or upgrade reaches saving, missions and analytics, and how the level scales rewards. Levels
 * written to k.state before Launch act as the saved game, while k.save gives the live records
 * afterwards, so the side a test edits depends on whether Launch has run. Machine managers and
 * area managers are stepped through two different calls, split at kind 10. The first test builds a
 * world per case; the others use the fixture's k.
 */
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/CountingMission.h"
#include "tests/support/GameAnalyticsEvents.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;

// The world is left unlaunched here so that a test can still shape k.state. Both helpers
// dereference their lookup without a null check, and the tests call them after Launch.
class ManagersManagerTest : public ::testing::Test {
protected:
    ManagersManager& Managers() { return *ManagersManager::Instance(); }
    ManagerCharacter& Character(ManagerTypes kind) { return *Managers().Character(kind); }
    KitchenWorld k;
};

TEST_F(ManagersManagerTest, EachHireOrUpgradeStepsTheLevelSavesCountsMissionsAndSendsItsEvent) {
    struct Case {
        const char* name;
        ManagerTypes kind;
        const char* rvType;
        std::int32_t levelBefore;
        const char* event;  // "" for none
        std::int32_t levelAfter;
    };
    // The row at the maximum still expects its event although the level stays at 5: the manager
    // call reports the request, not the step. The free hire passes an empty type, which steps 0 to
    // 1 and sends nothing.
    const Case cases[] = {
        {"first gems hire of the chicken manager", ManagerTypes::SodaManager, "gems", 0, "gems:hire_manager_chicken", 1},
        {"drone manager upgraded by video", ManagerTypes::DroneManager, "rv", 1, "rv:upgrade_manager_drone_delivery", 2},
        {"a tutorial's free hire", ManagerTypes::BurgerManager, "", 0, "", 1},
        {"at the maximum", ManagerTypes::CleanerManager, "gems", 5, "gems:upgrade_manager_cleaner", 5},
        {"the soda machine's manager", ManagerTypes::CokeManager, "gems", 0, "gems:hire_manager_soda", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps levels, missions and sent events from leaking into the next
        // one. The singletons read below belong to this world, since the fixture's k is not
        // launched in this test.
        KitchenWorld local;
        local.Launch();
        ManagersManager& managers = *ManagersManager::Instance();
        ManagerDatas& record = *managers.GetManagerDatasWithType(c.kind);
        // Set on the live record after Launch, so the starting level comes from the case and not
        // from loading.
        record.currentLevel = c.levelBefore;
        TestSupport::CountingMission& hire = local.world->CreateGameObject("Hire").AddComponent<TestSupport::CountingMission>();
        TestSupport::CountingMission& upgrade =
            local.world->CreateGameObject("Upgrade").AddComponent<TestSupport::CountingMission>();
        // The flag picks the list: true registers for hires, false for upgrades.
        managers.AddManagerHireMissionWithType(true, c.kind, hire);
        managers.AddManagerHireMissionWithType(false, c.kind, upgrade);
        // Cleared after the setup, so the true expected below has to come from the calls that
        // follow.
        SaveDatasManager::Instance()->saveTriggred = false;
        int tutorialHook = 0;
        managers.AfterUnlockingManagerFTUE = [&] { ++tutorialHook; };

        // Kinds 0 to 9 belong to production machines and 10 to 13 to areas. The soda machine's
        // manager is kind 7, so it takes the first branch.
        if (static_cast<int>(c.kind) < 10) managers.UnlockOrUpgradeMangerProductionMachine(c.kind, c.rvType, false);
        else managers.UnlockOrUpgradeManger(c.kind, c.rvType);
        // The empty type matters too: this extra hire adds no event, so the list checked below
        // holds just the case's own.
        managers.UnlockOrUpgradeMangerProductionMachine(ManagerTypes::BurritoManager, "", false);  // hook is one-shot

        EXPECT_EQ(record.currentLevel, c.levelAfter);
        EXPECT_TRUE(SaveDatasManager::Instance()->saveTriggred);
        EXPECT_EQ(tutorialHook, 1);
        // CokeManager has no mission lists, so its registrations are dropped and both counters
        // stay 0. For the other kinds both lists advance by one on any step, whether it was a
        // hire, an upgrade or a call at the maximum.
        const bool hasLists = c.kind != ManagerTypes::CokeManager;
        EXPECT_EQ(hire.progress, hasLists ? 1 : 0);
        EXPECT_EQ(upgrade.progress, hasLists ? 1 : 0);
        std::vector<std::string> sent;
        // Other events may be sent by the same world, so the ids are narrowed to those about
        // managers before the exact comparison.
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*local.world))
            if (e.eventId.find("_manager_") != std::string::npos) sent.push_back(e.eventId);
        EXPECT_EQ(sent, *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        EXPECT_TRUE(managers.Character(c.kind)->IsHired());
    }
}

TEST_F(ManagersManagerTest, RecordsAndListsExistOnlyForTheirKinds) {
    k.Launch();
    // Both ends just outside the range 0 to 13 give null instead of a neighbouring record.
    EXPECT_EQ(Managers().GetManagerDatasWithType(static_cast<ManagerTypes>(14)), nullptr);
    EXPECT_EQ(Managers().GetManagerDatasWithType(static_cast<ManagerTypes>(-1)), nullptr);
    // Addresses are compared, not levels: callers must get the record that is saved, because a
    // copy would lose their changes.
    EXPECT_EQ(&*Managers().GetManagerDatasWithType(ManagerTypes::SodaManager), &k.save->managers.sodaManagerDatas);
    EXPECT_EQ(&*Managers().GetManagerDatasWithType(ManagerTypes::CokeManager), &k.save->managers.cokeManagerDatas);
    // Runs one step past each end. Kinds 5 to 9 have a record but no mission list, so they must
    // give null like -1 and 14.
    for (int kind = -1; kind <= 14; ++kind) {
        const bool listed = (kind >= 0 && kind <= 4) || (kind >= 10 && kind <= 13);
        EXPECT_EQ(Managers().MissionListOf(true, static_cast<ManagerTypes>(kind)) != nullptr, listed) << kind;
    }
    // An unknown kind falls back to the burger name instead of failing.
    EXPECT_EQ(ManagersManager::AnalyticsName(static_cast<ManagerTypes>(40)), "burger");
}

TEST_F(ManagersManagerTest, AHiredManagerMultipliesWhatItManagesByItsLevel) {
    k.state.managers.burgerManagerDatas.currentLevel = 1;
    k.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    k.Launch();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    EXPECT_DOUBLE_EQ(burger.GetRewardAmount(), 7.5);  // 5 x 1.5
    // Changed on the live record with no relaunch or frame in between, so the machine has to read
    // the level at each call. The multiplier's index is the level minus one.
    k.save->managers.burgerManagerDatas.currentLevel = 3;
    EXPECT_DOUBLE_EQ(burger.GetRewardAmount(), 12.5);  // element 2: x 2.5

    CleanerWorkersManager& cleaners = *CleanerWorkersManager::Instance();
    // Without a hire the multiplier is the neutral 1, so callers can multiply unconditionally.
    EXPECT_FALSE(cleaners.ManagerHired());
    EXPECT_FLOAT_EQ(cleaners.ManagerMultiplier(), 1.0f);
    Managers().UnlockOrUpgradeManger(ManagerTypes::CleanerManager, "gems");
    EXPECT_TRUE(cleaners.ManagerHired());
    EXPECT_FLOAT_EQ(cleaners.ManagerMultiplier(), 1.5f);

    PackingAreaDataManager& area = *PackingAreaDataManager::Instance();
    ASSERT_FALSE(area.diningPackingTables.empty());
    // The packer searched for below comes from the saved worker count of 1; the frames let the
    // scene settle before the search.
    k.world->StepFrames(2);
    PackagingWorker* packer = nullptr;
    for (auto* worker : k.world->FindObjectsOfType<PackagingWorker>())
        if (worker->workerType == PackagingWorker::WorkerType::DiningPackingWorker) packer = worker;
    ASSERT_NE(packer, nullptr);
    // Taken before the hire, so the check is on the ratio of 1.5 and does not depend on the
    // packer's own base reward.
    const double plain = packer->GetRewardAmount();
    Managers().UnlockOrUpgradeManger(ManagerTypes::DiningManager, "gems");
    EXPECT_DOUBLE_EQ(packer->GetRewardAmount(), plain * 1.5);
}

TEST_F(ManagersManagerTest, SavedManagersAreHiredAtStartAndAreaManagersShown) {
    k.state.managers.friesManagerDatas.currentLevel = 2;
    k.state.managers.droneManagerDatas.currentLevel = 1;
    k.Launch();
    // A saved level above 0 is enough to count as hired. For area managers it also decides
    // visibility: the drone manager at level 1 is shown, the drive-thru one at 0 is hidden.
    EXPECT_TRUE(Character(ManagerTypes::FriesManager).isHired);
    EXPECT_FALSE(Character(ManagerTypes::BurgerManager).isHired);
    EXPECT_TRUE(Character(ManagerTypes::DroneManager).gameObject().activeSelf());
    EXPECT_FALSE(Character(ManagerTypes::DriveThruManager).gameObject().activeSelf());
    EXPECT_FALSE(Character(ManagerTypes::CleanerManager).IsHired());
    // One hired manager satisfies the first question, while the second needs the whole set.
    EXPECT_TRUE(Managers().CheckIfManagerUnlocked());
    EXPECT_FALSE(Managers().CheckIfAllManagersUnlocked());
}

TEST_F(ManagersManagerTest, BadSavedLevelsAreMendedWithALine) {
    // Created before Launch so that warnings logged during loading are captured as well.
    Engine::Testing::LogCapture log;
    k.state.managers.pizzaManagerDatas.currentLevel = 9;  // above its maximum of 5
    k.Launch();
    // An area manager shown by hand without a hire would pay element -1.
    Character(ManagerTypes::DriveThruManager).gameObject().SetActive(true);
    k.world->StepFrame();
    EXPECT_FALSE(Character(ManagerTypes::DriveThruManager).gameObject().activeSelf());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "shown without a hire"), 1u);

    // Two upgrades from a saved 9 must end at 5, not at 11, and the bad level is reported once
    // however often the record is used.
    Managers().UnlockOrUpgradeMangerProductionMachine(ManagerTypes::PizzaManager, "gems", false);
    Managers().UnlockOrUpgradeMangerProductionMachine(ManagerTypes::PizzaManager, "gems", false);
    EXPECT_EQ(k.save->managers.pizzaManagerDatas.currentLevel, 5);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "saved level 9"), 1u);
}

TEST_F(ManagersManagerTest, EnoughFoodShowsTheFriesManagerForTheOffer) {
    k.Launch();
    ManagerCharacter& fries = Character(ManagerTypes::FriesManager);
    Managers().targetFoodCountToActivate = 2;
    fries.gameObject().SetActive(false);
    // The burger call must not count for fries. If it did, the first fries call would already
    // reach the target of 2 and the character would show too early.
    Managers().CheckForActivateTempRvManager(ManagerTypes::BurgerManager);
    Managers().CheckForActivateTempRvManager(ManagerTypes::FriesManager);
    EXPECT_FALSE(fries.gameObject().activeSelf());
    Managers().CheckForActivateTempRvManager(ManagerTypes::FriesManager);
    EXPECT_TRUE(fries.gameObject().activeSelf());
    EXPECT_EQ(k.save->managers.friesManagerDatas.currentFoodCountToActivate, 2);
}

TEST_F(ManagersManagerTest, TheOfferListsOnlyShownUnhiredMachineManagersWithoutATemporaryRun) {
    k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2, 7};
    k.state.managers.friesManagerDatas.currentLevel = 1;
    k.state.managers.cleanerManagerDatas.currentLevel = 1;
    k.Launch();
    // Burger (0) and chicken (2) and soda (7) run unhired; fries is hired.
    EXPECT_EQ(Managers().GetNonActiveManagerIndices(), (std::vector<std::int32_t>{0, 2, 7}));
    // A temporary run takes chicken (2) off the offer although its manager is still unhired.
    k.registry->ActivateAutoProduction(2, true);
    EXPECT_EQ(Managers().GetNonActiveManagerIndices(), (std::vector<std::int32_t>{0, 7}));
    Character(ManagerTypes::SodaManager).gameObject().SetActive(false);
    // Ending the run leaves the hidden character as the one reason for 2 to stay off the list.
    k.registry->ActivateAutoProduction(2, false);
    Character(ManagerTypes::CokeManager).gameObject().SetActive(false);
    EXPECT_EQ(Managers().GetNonActiveManagerIndices(), (std::vector<std::int32_t>{0}));
    for (int kind = 10; kind <= 13; ++kind) EXPECT_FALSE(Managers().CanShowManagerUiPanel(kind)) << kind;

    // The end of the auto-production tutorial shows the running machines' managers.
    Managers().ActivateManagerForAlreadyUnlockedMachine();
    EXPECT_TRUE(Character(ManagerTypes::SodaManager).gameObject().activeSelf());
    EXPECT_TRUE(Character(ManagerTypes::CokeManager).gameObject().activeSelf());
}

// Thirteen of the fourteen managers start hired, with dining left out.
TEST_F(ManagersManagerTest, HiringTheLastManagerPushesTheWakeUpMissions) {
    for (ManagerDatas* record :
         {&k.state.managers.burgerManagerDatas, &k.state.managers.friesManagerDatas, &k.state.managers.sodaManagerDatas,
          &k.state.managers.donutManagerDatas, &k.state.managers.pizzaManagerDatas, &k.state.managers.burritoManagerDatas,
          &k.state.managers.tacosManagerDatas, &k.state.managers.cokeManagerDatas, &k.state.managers.coffeeManagerDatas,
          &k.state.managers.milkshakeManagerDatas, &k.state.managers.cleanerManagerDatas,
          &k.state.managers.driveThruManagerDatas, &k.state.managers.droneManagerDatas})
        record->currentLevel = 1;
    k.Launch();
    // The scene's own sleeping-worker manager.
    ASSERT_NE(SleepingCharacterManager::Instance(), nullptr);
    SleepingCharacterManager& sleepers = *SleepingCharacterManager::Instance();
    auto& wakeUp = k.world->CreateGameObject("WakeUp").AddComponent<TestSupport::CountingMission>();
    sleepers.wakeUpMissions.emplace_back(&wakeUp);
    // Takes the drone manager from 1 to 2. An upgrade while dining is at 0 must not count as
    // completing the set.
    Managers().UnlockOrUpgradeManger(ManagerTypes::DroneManager, "gems");
    EXPECT_EQ(wakeUp.progress, 0) << "the dining manager is not hired yet";
    Managers().UnlockOrUpgradeManger(ManagerTypes::DiningManager, "gems");
    EXPECT_EQ(wakeUp.progress, 1);
}

}  // namespace
}  // namespace Game
