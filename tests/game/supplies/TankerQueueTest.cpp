/*
 * Drives drink tankers down their road in a simulated world and checks when their loads reach the
 * save. A test calls tankers through the supply manager, then runs frames until one stands at the
 * pumping position; the credit is due four seconds after that stop, and once only. The save's
 * total of supplies purchased serves as the common measure, with a log capture counting messages
 * beside it. The restart test instead carries the stored strings from one world into a second one.
 */
#include "engine/json/RecordJson.h"
#include "engine/testing/LogCapture.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/supplies/SuppliesInFlight.h"
#include "tests/game/supplies/DrinksWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::DrinksWorld;

// The values serve as machine type and tanker index alike. They must stay consecutive and end at
// 9, because the loop over the later tankers counts from type + 1 up to 9.
constexpr std::array<std::int32_t, 3> Tankers = {7, 8, 9};

// All three drink machines, their tanks empty.
struct TankerWorld : DrinksWorld {
    // The flag and the unlocked machines are set before the launch, so the supplies code already
    // finds them when it starts.
    TankerWorld() {
        SetFlag(TutorialKeys::SuppliesFTUEFinished);
        state.foodMachineDatas.unlockedMachinesIndices = {0, 7, 8, 9};
        LaunchSupplies();
    }
    // Position alone would also match a tanker that has just been set rolling again, so the speed
    // must be zero too.
    bool Pumping(std::int32_t type) const {
        return TankerAt(type) == TruckSupply::PumpingPosition && Tanker(type).splineFollower->speed() == 0.0f;
    }
    // TankerAt gives a fraction of the path; times this length it is a distance. Tanker 7's road
    // is used for the others as well.
    float RoadLength() const { return Tanker(7).splineFollower->path()->length(); }
};

TEST(TankerQueueTest, ThreeTankersCalledTogetherPumpOneAfterAnotherEachCreditedFourSecondsAfterItsStop) {
    TankerWorld s;
    std::vector<std::int32_t> freed;
    // freed is declared before the subscription, so it outlives the callback that writes to it.
    const Engine::Subscription onFree = TruckSupply::OnTruckFree.Subscribe([&](std::int32_t i) { freed.push_back(i); });
    Engine::Testing::LogCapture log;
    for (std::int32_t type : Tankers) ASSERT_TRUE(s.manager->CallSupplyTruck(type, 20)) << type;
    EXPECT_EQ(s.manager->drinkSupplyQueueTracks.size(), 3u);
    // Called again while queued: refused.
    EXPECT_FALSE(s.manager->CanCallSupplyTruck(8, 20));
    s.world->StepFrames(3);
    // Travel in one frame at 60 frames a second. Three frames have run, yet tankers 8 and 9 may
    // have covered two at most.
    const float frameTravel = TruckSupply::DriveSpeed / 60.0f;
    for (std::int32_t type : {8, 9})
        EXPECT_LE(s.TankerAt(type) * s.RoadLength(), 2.0f * frameTravel + 1e-3f) << type;

    std::int32_t purchased = 0;
    for (std::int32_t type : Tankers) {
        ASSERT_TRUE(s.RunUntil([&] { return s.Pumping(type); }, 30.0)) << type;
        const double stop = s.now();
        EXPECT_EQ(s.Tanker(type).stopNormalizedT, TruckSupply::HeadStop);
        // The ones behind wait near the start.
        for (std::int32_t later = type + 1; later <= 9; ++later)
            EXPECT_LE(s.TankerAt(later), 0.05) << later;
        ASSERT_TRUE(s.RunUntil([&] { return s.save->totalOfSuppliesPurchased > purchased; }, 10.0)) << type;
        // The tolerance of 0.05 s is three frames at 60 a second.
        EXPECT_NEAR(s.now() - stop, 4.0, 0.05) << type;
        purchased += 20;
        EXPECT_EQ(s.save->totalOfSuppliesPurchased, purchased);
        // One went into the machine's first drink.
        EXPECT_EQ(s.Count(type), 19) << type;
        // The credit takes the tanker out of the queue; the truck-free event is waited for
        // separately, further down.
        EXPECT_FALSE(s.manager->InDrinkQueue(s.Tanker(type)));
    }
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Truck reached supply destination"), 3u);
    ASSERT_TRUE(s.RunUntil([&] { return freed.size() == 3; }, 30.0));
    EXPECT_EQ(freed, (std::vector<std::int32_t>{7, 8, 9}));
    for (std::int32_t type : Tankers) {
        EXPECT_FALSE(s.Tanker(type).isBusy);
        EXPECT_TRUE(s.Tanker(type).splineFollower->atEnd());
    }
}

TEST(TankerQueueTest, ASecondCallWhileTheHeadPumpsSetsItRollingYetItsLoadIsCreditedOnce) {
    TankerWorld s;
    Engine::Testing::LogCapture log;
    ASSERT_TRUE(s.manager->CallSupplyTruck(7, 30));
    ASSERT_TRUE(s.RunUntil([&] { return s.Pumping(7); }, 30.0));
    const double stop = s.now();
    // One second of the four has passed when the second call comes, so the credit is due about
    // three seconds after that call.
    s.world->Advance(1.0f);
    ASSERT_TRUE(s.manager->CallSupplyTruck(8, 20));
    EXPECT_EQ(s.Tanker(7).splineFollower->speed(), TruckSupply::DriveSpeed);
    ASSERT_TRUE(s.RunUntil([&] { return s.save->totalOfSuppliesPurchased > 0; }, 10.0));
    EXPECT_NEAR(s.now() - stop, 4.0, 0.05);
    EXPECT_GT(s.TankerAt(7), TruckSupply::PumpingPosition);
    ASSERT_TRUE(s.RunUntil([&] { return s.save->totalOfSuppliesPurchased == 50; }, 30.0));
    // Ten more seconds give a second credit for tanker 7 time to appear; the total must stay at 30
    // + 20 = 50.
    s.world->Advance(10.0f);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Order Complete supplyIndex=7"), 1u);
    EXPECT_EQ(s.save->totalOfSuppliesPurchased, 50);
}

TEST(TankerQueueTest, ALoadStillOnTheRoadWhenTheGameClosesIsCreditedAtTheNextStart) {
    std::string stored, inFlight;
    {
        TankerWorld s;
        ASSERT_TRUE(s.manager->CallSupplyTruck(7, 40));
        s.world->Advance(1.0f);
        // Both strings are copied out here because the world, and its prefs with it, ends with
        // this scope.
        stored = s.world->prefs().GetString(SaveDatasManager::GameSaveKey);
        inFlight = s.world->prefs().GetString(SuppliesInFlight::Key);
    }
    // A plain DrinksWorld, since TankerWorld would launch the supplies in its constructor, before
    // the stored state and the load in flight could be put in place.
    DrinksWorld next;
    next.SetFlag(TutorialKeys::SuppliesFTUEFinished);
    ASSERT_TRUE(Engine::Json::FromJson(stored, next.state).Ok());
    next.world->prefs().SetString(SuppliesInFlight::Key, inFlight);
    next.LaunchSupplies();
    // 40 in, one drink out.
    EXPECT_EQ(next.Count(7), 39);
    EXPECT_EQ(next.save->totalOfSuppliesPurchased, 40);
    EXPECT_FALSE(next.Tanker().isBusy);
    EXPECT_TRUE(next.manager->drinkSupplyQueueTracks.empty());
}

TEST(TankerQueueTest, ATankerWithoutItsMeshStillCreditsFourSecondsAfterItsStop) {
    TankerWorld s;
    // The credit must not depend on the mesh: without it the timing is the same and a single
    // warning is logged.
    s.Tanker(7).skinnedMeshRenderer = nullptr;
    Engine::Testing::LogCapture log;
    ASSERT_TRUE(s.manager->CallSupplyTruck(7, 20));
    ASSERT_TRUE(s.RunUntil([&] { return s.Pumping(7); }, 30.0));
    const double stop = s.now();
    ASSERT_TRUE(s.RunUntil([&] { return s.save->totalOfSuppliesPurchased == 20; }, 10.0));
    EXPECT_NEAR(s.now() - stop, 4.0, 0.05);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "no blend shape"), 1u);
}

}  // namespace
}  // namespace Game
