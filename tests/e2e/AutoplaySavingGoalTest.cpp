// The autoplay saves for one purchase at a time: the goal held until bought,
// and what each kind of purchase leaves for it.
#include <gtest/gtest.h>

#include "app/autoplay/SavingGoal.h"
#include "engine/testing/TestWorld.h"

namespace {

using App::SavingGoal;
using Kind = SavingGoal::Kind;

struct Sale {
    double cost = 0.0;
    bool due = false;
};

class AutoplaySavingGoal : public ::testing::Test {
protected:
    AutoplaySavingGoal() {
        goal.Add(Kind::Tutorial, [this](Engine::World&) { return SavingGoal::Offer{tutorial.cost, tutorial.due}; });
        goal.Add(Kind::Counted, [this](Engine::World&) { return SavingGoal::Offer{seat.cost, seat.due}; });
        goal.Add(Kind::Campaign, [this](Engine::World&) { return SavingGoal::Offer{campaign.cost, campaign.due}; });
    }
    Engine::Testing::TestWorld world;
    Sale tutorial, seat, campaign;
    SavingGoal goal;
};

TEST_F(AutoplaySavingGoal, AGoalIsHeldUntilItsPriceMovesThenTheLevelsHaveTheirTurnBeforeTheNext) {
    EXPECT_EQ(goal.Current(world), Kind::None);
    campaign = {1000.0, true};
    ASSERT_EQ(goal.Current(world), Kind::Campaign);
    // The seat's price nears while the campaign is saved for: it waits its turn.
    seat = {400.0, true};
    EXPECT_EQ(goal.Current(world), Kind::Campaign);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Counted), 1000.0);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Level), 1000.0);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Campaign), 0.0);
    // Started: its offer goes, and the levels take the cash for a while.
    campaign = {};
    EXPECT_EQ(goal.Current(world), Kind::None);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Level), 0.0);
    world.Advance(static_cast<float>(SavingGoal::LevelsSeconds) + 1.0f);
    EXPECT_EQ(goal.Current(world), Kind::Counted);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Campaign), 400.0);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Counted), 0.0);
    // Still the same seat when the wallet dips (a supply bought): held.
    seat.due = false;
    EXPECT_EQ(goal.Current(world), Kind::Counted);
    // Bought: the next seat costs more.
    seat = {600.0, true};
    EXPECT_EQ(goal.Current(world), Kind::None);
}

TEST_F(AutoplaySavingGoal, ATutorialsPurchaseComesFirstAndLeavesTheSeatsAndHiresAlone) {
    seat = {400.0, true};
    campaign = {1000.0, true};
    tutorial = {3000.0, true};
    ASSERT_EQ(goal.Current(world), Kind::Tutorial);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Counted), 0.0);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Campaign), 3000.0);
    EXPECT_DOUBLE_EQ(goal.Keep(world, Kind::Level), 3000.0);
}

}  // namespace
