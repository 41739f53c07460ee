/*
 * Checks the timing and choice of the reward video offers by moving simulated time and looking at
 * which buttons and popups are active. The first fixture is a bare scheduler with plain objects
 * for the side buttons and the investor, so its cycles can be followed to the half second. The
 * second launches the real kitchen, because a main offer depends on managers left to hire and
 * supply stacks not yet unlimited. In both, a tutorial step on display holds offers back, and the
 * tests toggle that flag around the moment an offer falls due.
 */
#include "game/upgrades/rv/RvManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "tests/game/kitchen/KitchenWorld.h"

namespace Game {
namespace {

// A scheduler with five side buttons and an investor popup, nothing else.
class RvSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random choice of buttons the same on each run, so the draw counts
        // below cannot vary.
        world.random().InitState(7);
        Engine::GameObject& core = world.CreateGameObject("Core");
        ftue = &core.AddComponent<FTUEManager>();
        rv = &core.AddComponent<RvManager>();
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& button = world.CreateGameObject("Side" + std::to_string(i));
            // The buttons start hidden, and their position in the list is the index that boosts
            // register and that Shown returns.
            button.SetActive(false);
            rv->sideRvs.emplace_back(button);
        }
        Engine::GameObject& investor = world.CreateGameObject("Investor");
        investor.SetActive(false);
        rv->mysteriousInvestorRvPopup = investor;
        world.StepFrames(1);
    }
    // Empty slots are skipped but keep their place, so a returned number is still the index in
    // sideRvs.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < rv->sideRvs.size(); ++i)
            if (rv->sideRvs[i] && rv->sideRvs[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Runs side turns and returns every index drawn.
    std::vector<int> DrawTurns(int turns) {
        std::vector<int> drawn;
        for (int t = 0; t < turns; ++t) {
            // One cycle is 15 s shown plus 60 s hidden. Callers start half a second into it, so
            // each step of 75 s lands just after a button has appeared: at 75.5 s, 150.5 s and so
            // on.
            world.Advance(75.0f);
            const std::vector<int> shown = Shown();
            EXPECT_LE(shown.size(), 1u);
            drawn.insert(drawn.end(), shown.begin(), shown.end());
        }
        return drawn;
    }

    Engine::Testing::TestWorld world;
    FTUEManager* ftue = nullptr;
    RvManager* rv = nullptr;
};

TEST_F(RvSchedulerTest, SideButtonsShowFifteenSecondsThenStayHiddenAMinute) {
    rv->StartRVs();
    rv->StartRVs();  // a second start runs no second set of routines
    // The samples sit half a second either side of each change: shown at 75 s, hidden at 90 s, and
    // shown again at 150 s.
    world.Advance(74.5f);
    EXPECT_TRUE(Shown().empty());
    world.Advance(1.0f);
    EXPECT_EQ(Shown().size(), 1u);
    world.Advance(14.0f);
    EXPECT_EQ(Shown().size(), 1u) << "still shown at 89.5 s";
    world.Advance(1.0f);
    EXPECT_TRUE(Shown().empty());
    world.Advance(59.0f);
    EXPECT_TRUE(Shown().empty()) << "hidden the next 60 s";
    world.Advance(1.0f);
    EXPECT_EQ(Shown().size(), 1u) << "one button, not two from a second routine";
}

TEST_F(RvSchedulerTest, RegisteredBoostsAndTheMechanicButtonAreNeverDrawn) {
    // This name stands for index 2. Adding it twice keeps a single entry, so one removal is enough
    // to free the button.
    rv->AddActiveIndex("2xEarning");
    rv->AddActiveIndex("2xEarning");
    EXPECT_EQ(rv->activeSideRVsIndexes, (std::vector<std::int32_t>{2}));
    rv->StartRVs();
    world.Advance(0.5f);
    // Forty turns give each allowed index ample chances, so the absence of 2 and 3 comes from the
    // exclusion and not from luck.
    std::vector<int> drawn = DrawTurns(40);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 2), 0);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 3), 0) << "before the mechanic tutorial";
    for (int index : {0, 1, 4}) EXPECT_GT(std::count(drawn.begin(), drawn.end(), index), 0) << index;

    rv->RemoveActiveIndex("2xEarning");
    // Removing a name that is no longer registered must do nothing. With the boost gone and the
    // mechanic flag set, both missing indexes can be drawn.
    rv->RemoveActiveIndex("2xEarning");
    world.prefs().SetInt("MechanicFTUEFinished", 1);
    drawn = DrawTurns(40);
    for (int index : {2, 3}) EXPECT_GT(std::count(drawn.begin(), drawn.end(), index), 0) << index;
}

TEST_F(RvSchedulerTest, AnEmptyTurnIsSkippedAndTheCycleGoesOn) {
    // Leaves nothing to draw: index 4 is cut off, index 0 is null, and the three known names
    // register 1, 2 and 3, while the unknown one is ignored. Once index 1 is freed, the next turn
    // must draw it, which shows that the empty turns did not end the routine.
    rv->sideRvs.resize(4);
    rv->sideRvs[0] = nullptr;
    for (const char* name : {"2xProduction", "2xEarning", "NoMachineBreaking", "Bogus"}) rv->AddActiveIndex(name);
    EXPECT_EQ(rv->activeSideRVsIndexes, (std::vector<std::int32_t>{1, 2, 3}));
    rv->StartRVs();
    world.Advance(0.5f);
    EXPECT_TRUE(DrawTurns(2).empty());
    rv->RemoveActiveIndex("2xProduction");
    EXPECT_EQ(DrawTurns(1), (std::vector<int>{1}));
}

TEST_F(RvSchedulerTest, TheInvestorComesAtFiveMinutesThenEveryFourAndWaitsForTutorials) {
    Engine::GameObject& investor = *rv->mysteriousInvestorRvPopup;
    rv->StartRVs();
    world.Advance(299.5f);
    EXPECT_FALSE(investor.activeSelf());
    world.Advance(1.0f);
    EXPECT_TRUE(investor.activeSelf());
    investor.SetActive(false);
    // The clock reaches 539 s, one short of the next visit at 300 + 240 = 540 s. The tutorial flag
    // then covers 539 to 543 s, so the visit is put off and tested again 5 s later, at 545 s.
    world.Advance(238.5f);
    EXPECT_FALSE(investor.activeSelf());
    ftue->ftueIsBeingShown = true;
    world.Advance(4.0f);
    ftue->ftueIsBeingShown = false;
    EXPECT_FALSE(investor.activeSelf()) << "540 s falls in a tutorial step";
    world.Advance(1.0f);
    EXPECT_FALSE(investor.activeSelf()) << "at 544 s";
    world.Advance(1.0f);
    EXPECT_TRUE(investor.activeSelf()) << "the next 5 s test, at 545 s";
}

TEST_F(RvSchedulerTest, CloseAllHidesEveryButtonAndPopupAtOnceAndDoubleSpeedWaitsForTutorials) {
    std::vector<Engine::GameObject*> popups;
    for (auto* slot : {&rv->addSeatRVPopUp, &rv->addParkingSlotRvPopUp, &rv->vipCustomerRvPopup,
                       &rv->autoProductionRvPopup, &rv->unlimitedSuppliesPopUp, &rv->TwoxPackagingWorkerSpeedRvPopup,
                       &rv->TwoxOrderMachineSpeedRvPopup, &rv->unlimitedPackagingSupplyPopup}) {
        *slot = world.CreateGameObject("Popup");
        popups.push_back(slot->Get());
    }
    popups.push_back(rv->mysteriousInvestorRvPopup.Get());
    ftue->ftueIsBeingShown = true;
    // False would close the popup, but the call is ignored during a tutorial step, so the popup
    // stays as it was.
    rv->OpenTwoXOrderMachineSpeedRvPopup(false);
    EXPECT_TRUE(rv->TwoxOrderMachineSpeedRvPopup->activeSelf()) << "nothing changes while a step shows";
    ftue->ftueIsBeingShown = false;
    // Everything is switched on first, so that CloseAllRVButtons has each button and popup to
    // hide.
    for (auto& button : rv->sideRvs) button->SetActive(true);
    for (auto* popup : popups) popup->SetActive(true);
    rv->CloseAllRVButtons();
    EXPECT_TRUE(Shown().empty());
    for (auto* popup : popups) EXPECT_FALSE(popup->activeSelf()) << popup->name();
    rv->OpenTwoXOrderMachineSpeedRvPopup(true);
    rv->OpenTwoxPackagingWorkerSpeedRvPopup(true);
    EXPECT_TRUE(rv->TwoxOrderMachineSpeedRvPopup->activeSelf());
    EXPECT_TRUE(rv->TwoxPackagingWorkerSpeedRvPopup->activeSelf());

    rv->OpenAutoProductionRvPopup(1);
    rv->OpenMysteriousInvestorPopup();
    EXPECT_FALSE(rv->autoProductionRvPopup->activeSelf()) << "the investor hides a main offer";
    EXPECT_TRUE(rv->mysteriousInvestorRvPopup->activeSelf());
    Engine::Testing::LogCapture log;
    // There is no machine 10, so the call must stop with a warning before it touches the investor
    // popup that is already open.
    rv->OpenAutoProductionRvPopup(10);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no machine 10"), 1u);
    EXPECT_TRUE(rv->mysteriousInvestorRvPopup->activeSelf()) << "no machine opens nothing";
}

// The real kitchen: managers and supply stacks to offer.
class RvMainOfferTest : public ::testing::Test {
protected:
    // The flags have to be set before the kitchen launches. Leaving out the supplies flag gives a
    // game in which managers can be offered but supplies cannot yet.
    void Launch(bool suppliesDone) {
        k.SetFlag("MissionFTUEDone");  // the supply stacks are out
        if (suppliesDone) k.SetFlag("SuppliesFTUEFinished");
        k.Launch();
        rv = RvManager::Instance();
        ASSERT_NE(rv, nullptr);
        ASSERT_TRUE(rv->rvStarted) << "the end of the onboarding starts the offers";
        popup = rv->autoProductionRvPopup.Get();
        supplies = rv->unlimitedSuppliesPopUp.Get();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(supplies, nullptr);
    }
    // The main offer may be either popup, so the tests count both; a result of 1 also proves that
    // they are not open together.
    int Shown() const { return int{popup->activeSelf()} + int{supplies->activeSelf()}; }

    Testing::KitchenWorld k;
    RvManager* rv = nullptr;
    Engine::GameObject* popup = nullptr;
    Engine::GameObject* supplies = nullptr;
};

TEST_F(RvMainOfferTest, TheMainOfferComesAtEightMinutesThenEveryFiveAndWaitsForTutorials) {
    Launch(true);
    k.world->Advance(0.6f);  // the supply stacks come out
    // Brings the clock to 479 s, just before the first offer at 480 s. The tutorial flag holds
    // until 493 s, so the tries at 480, 485 and 490 s fail and the one at 495 s succeeds.
    k.world->Advance(478.4f, 0.05f);
    EXPECT_EQ(Shown(), 0);
    FTUEManager::Instance()->ftueIsBeingShown = true;
    k.world->Advance(14.0f, 0.05f);
    FTUEManager::Instance()->ftueIsBeingShown = false;
    k.world->Advance(1.5f, 0.05f);
    EXPECT_EQ(Shown(), 0) << "held in 5 s steps";
    k.world->Advance(1.0f, 0.05f);
    EXPECT_EQ(Shown(), 1) << "at 495 s";
    popup->SetActive(false);
    supplies->SetActive(false);
    // At 794.5 s nothing may show yet: the next offer counts from the delayed one, 495 + 300 = 795
    // s, and not from the planned 480 s.
    k.world->Advance(299.0f, 0.05f);
    EXPECT_EQ(Shown(), 0);
    k.world->Advance(1.0f, 0.05f);
    EXPECT_EQ(Shown(), 1) << "300 s after the previous one";
}

TEST_F(RvMainOfferTest, OpenPopRvOffersOnlyWhatItsKindHas) {
    Launch(false);
    k.world->Advance(0.6f);
    ManagersManager& managers = *ManagersManager::Instance();
    const std::vector<std::int32_t> free = managers.GetNonActiveManagerIndices();
    ASSERT_FALSE(free.empty());

    rv->OpenPopRv(2);
    EXPECT_EQ(Shown(), 0) << "before the supplies tutorial";
    rv->OpenPopRv(1);
    ASSERT_TRUE(popup->activeSelf());
    const std::int32_t offered = AutoProductionRvPopup::currRvpopUpIndex;
    EXPECT_NE(std::find(free.begin(), free.end(), offered), free.end());
    // A marker no real choice would give: if the second call picked a manager again, it would
    // overwrite the -1.
    AutoProductionRvPopup::currRvpopUpIndex = -1;
    rv->OpenPopRv(1);
    EXPECT_EQ(AutoProductionRvPopup::currRvpopUpIndex, -1) << "the popup already shows";
    popup->SetActive(false);

    for (const auto& character : managers.managerCharacters)
        if (character) character->isHired = true;
    ASSERT_TRUE(managers.GetNonActiveManagerIndices().empty());
    rv->OpenPopRv(1);
    EXPECT_EQ(Shown(), 0) << "no manager to offer";

    k.SetFlag("SuppliesFTUEFinished");
    SuppliesManagementManager& stacks = *SuppliesManagementManager::Instance();
    std::vector<FoodSupplyStack*> running;
    // Only the stacks that are not yet unlimited are collected, so resetting them later does not
    // switch off one that was unlimited from the start.
    for (std::int32_t i = 0; i < SuppliesManagementManager::FoodStackCount; ++i)
        if (FoodSupplyStack* stack = stacks.Stack(i); stack && !stack->unlimitedSupply) running.push_back(stack);
    ASSERT_FALSE(running.empty());
    for (FoodSupplyStack* stack : running) stack->unlimitedSupply = true;
    rv->OpenPopRv(3);
    EXPECT_EQ(Shown(), 0) << "every stack already unlimited";
    for (FoodSupplyStack* stack : running) stack->unlimitedSupply = false;
    rv->OpenPopRv(3);
    ASSERT_TRUE(supplies->activeSelf());
    const std::int32_t supply = supplies->GetComponent<UnlimitedSuppliesPopUp>()->currentSupplyIndex;
    const std::vector<std::int32_t> eligible = SuppliesManagementManager::Instance()->GetEligebleStackForUnlimitedSupplyRV();
    EXPECT_NE(std::find(eligible.begin(), eligible.end(), supply), eligible.end());
    // The close names its supply, so one meant for another supply must leave this popup open. Both
    // calls get the same 0.3 s, enough for the fade, so the first check would notice a popup that
    // had wrongly begun to close.
    rv->CloseUnlimitedSupplyRvPopup(supply + 1);
    k.world->Advance(0.3f);
    EXPECT_TRUE(supplies->activeSelf()) << "another supply's close";
    rv->CloseUnlimitedSupplyRvPopup(supply);
    k.world->Advance(0.3f);
    EXPECT_FALSE(supplies->activeSelf()) << "faded out";

    rv->OpenPopRv(0);
    EXPECT_EQ(Shown(), 0) << "the investor is no main offer";
}

}  // namespace
}  // namespace Game
