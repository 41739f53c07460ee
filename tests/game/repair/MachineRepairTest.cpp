/*
 * Checks the price, duration and ending of machine repairs, and the purchase of the mechanic's
 * booth. The tests that need a restaurant edit the state of a RepairWorld, call Launch, and then
 * start a repair with RepairMachine or let the launch pick up one that was saved. A repair ends
 * through the timer bar as world time passes, through FinishedRepair, or through
 * ActivateNoMachineBreaking. Afterwards the tests compare the mechanic's record, the machine's
 * reliability and the mission count. Changes to the starting state have to come before Launch.
 */
#include "engine/testing/LogCapture.h"
#include "game/core/GameManager.h"
#include "game/kitchen/repair/MechanicBuyButton.h"
#include "tests/game/repair/RepairWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace Game::Testing {
namespace {

// Up to 10 missions the price stays at 50. Above that, the raises in each case equal missions / 5
// in whole numbers, so 11 missions already bring two raises and 20 bring four.
TEST(MachineRepairTest, ThePriceRisesTenPercentPerFiveMissionsPastTen) {
    struct PriceCase {
        std::size_t missions;
        int raises;
    };
    for (const PriceCase& c : {PriceCase{0, 0}, PriceCase{10, 0}, PriceCase{11, 2}, PriceCase{12, 2}, PriceCase{15, 3},
                               PriceCase{20, 4}}) {
        RepairWorld w;
        w.k.state.completedMissionsIndices.resize(c.missions);
        // Distinct ids: the chain drops repeated ones when it starts.
        std::iota(w.k.state.completedMissionsIndices.begin(), w.k.state.completedMissionsIndices.end(), 1);
        w.Launch();
        double expected = 50.0;
        // Raises compound: two of them take 50 to 55 and then to about 60.5. The factor is the
        // float 0.1 widened to double, because its difference from the double 0.1 is larger than
        // EXPECT_DOUBLE_EQ tolerates.
        for (int i = 0; i < c.raises; ++i) expected += expected * static_cast<double>(0.1f);
        EXPECT_DOUBLE_EQ(w.repair->GetRepairCost(w.k.Record(FoodType::Burger)), expected) << c.missions;
    }
}

// The time is the base minus step times level: 60 - 5 * 2 = 50 and 30 - 0.4 * 1 = 29.6. A result
// of zero, as from 10 - 5 * 2, and a NaN base both come out as one second.
TEST(MachineRepairTest, RepairTimeFollowsTheMechanicsLevelAndNeverReadsBelowASecond) {
    struct TimeCase {
        double base, step;
        std::int32_t level;
        float seconds;
    };
    for (const TimeCase& c : {TimeCase{60, 5, 2, 50.0f}, TimeCase{30, 0.4, 1, 29.6f}, TimeCase{10, 5, 2, 1.0f},
                              TimeCase{std::numeric_limits<double>::quiet_NaN(), 1, 1, 1.0f}}) {
        MechanicDatas mechanic;
        mechanic.speedUpgradeDatas.baseValue = c.base;
        mechanic.speedUpgradeDatas.toIncreaseValue = c.step;
        mechanic.speedUpgradeDatas.level = c.level;
        EXPECT_FLOAT_EQ(MachineRepairManager::RepairTime(mechanic), c.seconds) << c.base << " " << c.level;
    }
}

TEST(RepairTimerBarTest, TheCountdownReadsHoursMinutesAndSeconds) {
    // Leading parts that are zero are left out, and fractions of a second are cut off: 3725 s is 1
    // h, 2 min and 5 s, while 0.4 s reads "0".
    const std::pair<double, const char*> texts[] = {{3725.0, "01:02:05"}, {125.0, "02:05"}, {45.0, "45"}, {0.4, "0"}};
    for (const auto& [seconds, text] : texts) EXPECT_EQ(RepairTimerProgressBar::FormatTime(seconds), text);
}

TEST(MachineRepairTest, AFinishedRepairRefillsTheReliabilityToAtLeastFive) {
    // The refill is a whole number with a floor of five: 3 is lifted to 5, and 20.9 is cut to 20.
    // Level 0 keeps upgrades out of the sum, so the base value alone decides.
    for (const auto& [base, refilled] : {std::pair{3.0, 5.0}, std::pair{20.0, 20.0}, std::pair{20.9, 20.0}}) {
        RepairWorld w;
        w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.baseValue = base;
        w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.level = 0;
        w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
        w.Launch();
        // The repair has to be running first, otherwise the cleared mechanic record below would
        // prove nothing about FinishedRepair.
        ASSERT_TRUE(w.repair->RepairMachine(w.k.Record(FoodType::Burger)));
        w.repair->FinishedRepair(w.k.Record(FoodType::Burger));
        EXPECT_EQ(w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue, refilled) << base;
        EXPECT_FALSE(w.Mechanic().repairing);
        EXPECT_TRUE(w.Mechanic().repairStartDateTime.empty());
        EXPECT_EQ(w.missions->progress, 1);
    }
}

// With base 60, step 5 and level 2 the repair lasts 50 s. The two advances bracket that moment:
// about 49.5 s have passed at the first check and about 50.1 s at the second.
TEST(RepairTimerBarTest, TheBarEndsTheRepairAtItsTimeAndNotBefore) {
    RepairWorld w;
    w.k.state.mechanicDatas.speedUpgradeDatas.baseValue = 60.0;
    w.k.state.mechanicDatas.speedUpgradeDatas.toIncreaseValue = 5.0;
    w.k.state.mechanicDatas.speedUpgradeDatas.level = 2;
    w.k.state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
    w.Launch();
    ASSERT_TRUE(w.repair->RepairMachine(w.k.Record(FoodType::Burger)));
    w.k.world->StepFrame();
    // One frame in, slightly less than 50 s remain, and the text drops the fraction.
    EXPECT_EQ(w.Bar(FoodType::Burger).timerText->text(), "49");
    w.k.world->Advance(49.5f);
    EXPECT_TRUE(w.Mechanic().repairing) << "not before 50 s";
    EXPECT_FALSE(w.Bar(FoodType::Burger).errorIcon->activeSelf());
    w.k.world->Advance(0.6f);
    EXPECT_FALSE(w.Mechanic().repairing);
    EXPECT_FALSE(w.k.Machine(FoodType::Burger).repairTimerProgressBar->activeSelf());
    EXPECT_EQ(w.missions->progress, 1);
}

TEST(MachineRepairTest, OneRepairAtATimeAndTheBoostEndsOnlyTheRunningOne) {
    RepairWorld w;
    w.SaveRepair(FoodType::Burger, 1.0);
    FoodMachineDatasSO& fries = w.k.state.foodMachineDatas.frenchFriesMachineDatas;
    fries.machineUnlocked = true;
    fries.reliabilityUpgradeDatas.currentValue = 0.0;
    // The unlocked list holds machine type numbers; 1 stands for the fries machine, which is
    // unlocked but worn out here.
    w.k.state.foodMachineDatas.unlockedMachinesIndices.push_back(1);
    Engine::Testing::LogCapture log;
    w.Launch();
    w.k.world->StepFrames(3);
    // Kept to show that the refused fries repair below does not overwrite the start time of the
    // running one.
    const std::string started = w.Mechanic().repairStartDateTime;
    // The fries bar comes on for its broken machine: the burger repair goes on.
    w.k.Machine(FoodType::Fries).repairTimerProgressBar->SetActive(false);
    w.k.Machine(FoodType::Fries).repairTimerProgressBar->SetActive(true);
    w.k.world->StepFrame();
    EXPECT_TRUE(w.Bar(FoodType::Fries).errorIcon->activeSelf());
    EXPECT_TRUE(w.Mechanic().repairing);
    EXPECT_EQ(w.Mechanic().foodType, FoodType::Burger);

    EXPECT_FALSE(w.repair->RepairMachine(w.k.Record(FoodType::Fries)));
    EXPECT_EQ(w.Mechanic().foodType, FoodType::Burger);
    EXPECT_EQ(w.Mechanic().repairStartDateTime, started);
    EXPECT_GE(log.Count(Engine::LogType::Warning), 1u);

    // This ends the running burger repair and refills the fries machine as well, though only the
    // former was a repair the mission may count.
    GameManager::Instance()->ActivateNoMachineBreaking();
    EXPECT_FALSE(w.Mechanic().repairing);
    EXPECT_EQ(w.missions->progress, 1) << "the burger repair ended once; the fries refill counts none";
    EXPECT_GE(w.k.Record(FoodType::Fries).reliabilityUpgradeDatas.currentValue, 5.0);
    EXPECT_GE(w.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue, 5.0);
}

TEST(MachineRepairTest, ARepairThatRanOutWhileClosedEndsRightAfterTheStartAndTheMechanicWalksBack) {
    RepairWorld w;
    // A step of zero makes the repair last exactly 300 s whatever the level, so one started 600 s
    // ago is long over at launch.
    w.k.state.mechanicDatas.speedUpgradeDatas.baseValue = 300.0;
    w.k.state.mechanicDatas.speedUpgradeDatas.toIncreaseValue = 0.0;
    w.SaveRepair(FoodType::Burger, 600.0);
    w.Launch();
    w.k.world->StepFrames(2);
    EXPECT_FALSE(w.Mechanic().repairing);
    EXPECT_EQ(w.repair->repairsFinished, 1);
    const Engine::Transform* spot = w.k.registry->GetMechanicRepairPos(FoodType::Burger);
    // He is put at the machine even though the repair is already over, so the walk back starts
    // from there.
    EXPECT_LT(w.DistanceTo(spot), 1.0f) << "placed at the machine first";
    w.k.world->Advance(15.0f);
    EXPECT_LT(w.DistanceTo(w.mechanic->waitingPos.Get()), MechanicMover::ArriveDistance);
    // Checked again after the walk: the overdue repair must not be finished a second time by later
    // frames.
    EXPECT_EQ(w.repair->repairsFinished, 1);
    EXPECT_FALSE(w.k.Machine(FoodType::Burger).isBroken);
}

TEST(MachineRepairTest, ADamagedSavedRepairIsEndedOrDropped) {
    {
        RepairWorld w;
        w.SaveRepair(FoodType::Burger, 0.0);
        // Replaces the start time SaveRepair has just written, so this has to come after that
        // call.
        w.k.state.mechanicDatas.repairStartDateTime = "";
        Engine::Testing::LogCapture log;
        w.Launch();
        w.k.world->StepFrames(2);
        EXPECT_FALSE(w.Mechanic().repairing) << "an unreadable start ends the repair";
        EXPECT_EQ(w.repair->repairsFinished, 1);
        EXPECT_TRUE(log.Contains("does not read"));
    }
    {
        RepairWorld w;
        w.SaveRepair(FoodType::Burger, 0.0);
        // No machine has the number 12. Unlike the case above, this repair is dropped during
        // Launch itself, so no frame is stepped before the checks, and the type falls back to
        // Burger.
        w.k.state.mechanicDatas.foodType = static_cast<FoodType>(12);
        Engine::Testing::LogCapture log;
        w.Launch();
        EXPECT_FALSE(w.Mechanic().repairing);
        EXPECT_EQ(w.Mechanic().foodType, FoodType::Burger);
        EXPECT_TRUE(log.Contains("not a machine"));
    }
}

}  // namespace
}  // namespace Game::Testing

namespace Game::Testing {
namespace {

TEST(MachineRepairTest, TheBoothIsBoughtForFreeAndShowsAtTheNextStartOnceTheTutorialEnded) {
    {
        RepairWorld w;
        w.Launch();
        Engine::GameObject& booth = *w.repair->mechanicBooth;
        EXPECT_FALSE(booth.activeSelf());
        MechanicBuyButton& sign = *w.repair->mechanicBuyButton;
        // The sign is switched on by hand so that its button can be clicked without playing up to
        // the point where it appears.
        sign.gameObject().SetActive(true);
        const double cash = w.k.wallet->CashCount();
        int hooks = 0;
        w.repair->AfterBuyingMechanicBooth = [&] { ++hooks; };
        sign.buyButton->Click();
        EXPECT_TRUE(booth.activeSelf());
        EXPECT_FALSE(sign.gameObject().activeSelf());
        EXPECT_EQ(w.k.wallet->CashCount(), cash);
        EXPECT_EQ(sign.costText->text(), "FREE");
        // A second purchase, made directly and not through the sign, must not run the hook again.
        w.repair->BuyMechanicBooth();
        EXPECT_EQ(hooks, 1);
    }
    {
        RepairWorld w;
        // The flag is read while the restaurant starts, so it has to be set before Launch.
        w.k.SetFlag("MechanicFTUEFinished");
        w.Launch();
        EXPECT_TRUE(w.repair->mechanicBooth->activeSelf());
    }
}

}  // namespace
}  // namespace Game::Testing
