/*
 * Checks the supply worker's round: take an item from the stack, walk to the machine, put it into
 * the storage and return. The stack's count falls at the take and the storage's rises only after
 * he puts the item down, so an item in his hand is in neither. An empty or filling stack holds him
 * up at one end and a full storage at the other. The tests set up one of these and look just
 * before and just after he should move.
 */
#include "game/kitchen/FoodProductionMachineButton.h"
#include "tests/game/supplies/SuppliesWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Testing::SuppliesWorld;

// GoogleTest builds a new fixture for each test, so each has its own world.
class SupplyWorkerTest : public ::testing::Test {
protected:
    std::int32_t Storage() const { return s.Record().stockLeftInStorage; }
    SuppliesWorld s;
};

TEST_F(SupplyWorkerTest, HeCarriesOneItemAtATimeFromTheStackIntoTheStorage) {
    // The storage would otherwise start full, and he could not put his first item down.
    s.state.allFoodSupplies[0].stockLeftInStorage = 0;
    s.LaunchSupplies(true);
    SupplyWorker& worker = s.Worker();
    const Engine::Vector3 stand = worker.transform().position();
    // 3 s + 1 s after he starts (the supply systems come out at the sequencer's start, 0.2 s in)
    // he takes the first item.
    s.world->Advance(3.25f);
    // The launch already used 0.6 seconds: 0.6 + 3.25 = 3.85 is before his first take at about
    // 4.2, and the next 0.4 reaches 4.25.
    EXPECT_FALSE(worker.isworking);
    EXPECT_EQ(s.Count(), 30);
    s.world->Advance(0.4f);
    EXPECT_TRUE(worker.isworking);
    EXPECT_EQ(s.Count(), 29);
    EXPECT_EQ(worker.currCapacity, 1);
    ASSERT_TRUE(s.RunUntil([&] { return worker.isReachedToMachine; }, 5.0));
    EXPECT_LT(Engine::Vector3::Distance(worker.transform().position(), worker.machineStoragePos->position()), 1e-3f);
    ASSERT_TRUE(s.RunUntil([&] { return Storage() == 1; }, 2.0));
    EXPECT_TRUE(s.Machine(FoodType::Burger).rawFoodSuppliesInStorage[0]->activeSelf());
    // Back at the stack he takes the next one in the same frame.
    ASSERT_TRUE(s.RunUntil([&] { return s.Count() == 28; }, 6.0));
    EXPECT_LT(Engine::Vector3::Distance(worker.transform().position(), stand), 1e-3f);
    EXPECT_FALSE(worker.isReachedToMachine);
    // And on: three trips fill the storage.
    ASSERT_TRUE(s.RunUntil([&] { return Storage() == 3; }, 30.0));
    EXPECT_EQ(s.Count(), 27);
}

TEST_F(SupplyWorkerTest, AtAnEmptyStackHeWaitsForTheNextDelivery) {
    s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].currentStockLeftCount = 0;
    s.state.allFoodSupplies[0].stockLeftInStorage = 0;
    s.LaunchSupplies(true);
    SupplyWorker& worker = s.Worker();
    // Ten seconds are well past his start delay, so only the empty stack keeps him still.
    s.world->Advance(10.0f);
    EXPECT_FALSE(worker.isworking);

    // No take while the load is stacking; at its end he starts at once.
    s.Stack().GotSupply(5);
    // The count already shows all 5 while the items are still being piled up, so he has to wait
    // for the end of the filling and not just for a count above 0.
    s.world->Advance(0.45f);
    EXPECT_TRUE(s.Stack().IsStackFilling());
    EXPECT_FALSE(worker.isworking);
    EXPECT_EQ(s.Count(), 5);
    s.world->Advance(0.1f);
    EXPECT_FALSE(s.Stack().IsStackFilling());
    EXPECT_TRUE(worker.isworking);
    EXPECT_EQ(s.Count(), 4);
}

TEST_F(SupplyWorkerTest, WithAFullStorageHePutsHisItemDownHalfASecondAfterTheNextBatchStarts) {
    s.LaunchSupplies(true);  // the storage holds 3
    SupplyWorker& worker = s.Worker();
    // He fetches an item even though the storage is full, and waits at the machine holding it.
    ASSERT_TRUE(s.RunUntil([&] { return worker.isReachedToMachine; }, 10.0));
    s.world->Advance(3.0f);
    EXPECT_EQ(worker.currCapacity, 1);
    EXPECT_TRUE(worker.isReachedToMachine);
    EXPECT_EQ(Storage(), 3);

    // Another machine's start leaves him standing.
    FoodProductionMachine::OnFoodProduceStart.Invoke(1);
    s.world->Advance(0.5f);
    EXPECT_EQ(worker.currCapacity, 1);
    EXPECT_FALSE(worker.isDroppingSupply);

    // The batch uses one raw item, 3 to 2, which makes the room. After 0.45 seconds he still
    // waits, at 0.55 his hand is empty, and by 0.9 the storage is back at 3.
    s.Button(FoodType::Burger).ProduceFood();
    EXPECT_EQ(Storage(), 2);
    s.world->Advance(0.45f);
    EXPECT_FALSE(worker.isDroppingSupply);
    s.world->Advance(0.1f);
    EXPECT_TRUE(worker.isDroppingSupply);
    EXPECT_EQ(worker.currCapacity, 0);
    s.world->Advance(0.35f);
    EXPECT_EQ(Storage(), 3);
}

TEST_F(SupplyWorkerTest, InUnlimitedModeTheStackCountIsBackOneAndAHalfSecondsAfterATake) {
    s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].stockLeftInStorage = 0;
    s.LaunchSupplies(true);
    s.manager->ActivateUnlimtedSupplies(0);
    SupplyWorker& worker = s.Worker();
    ASSERT_TRUE(s.RunUntil([&] { return worker.isworking; }, 6.0));
    // The take lowers the count in unlimited mode too; the item is given back later.
    EXPECT_EQ(s.Count(), 29);
    // The hand item's 0.15 s, then the 1.5 s pause.
    s.world->Advance(1.6f);
    // 0.15 + 1.5 = 1.65, so the count is still 29 at 1.6 and back at 30 by 1.7.
    EXPECT_EQ(s.Count(), 29);
    s.world->Advance(0.1f);
    EXPECT_EQ(s.Count(), 30);
}

TEST_F(SupplyWorkerTest, AWorkerWithoutThreeHandItemsStaysIdle) {
    // Load and Start are called apart because LaunchSupplies leaves no chance to change the scene
    // between them.
    s.Load();
    SupplyWorker* worker = s.world->FindObjectOfType<SupplyWorker>(true);
    ASSERT_NE(worker, nullptr);
    Engine::Transform& hands = *worker->rawSupplyContainer;
    // Detaches the last hand item, which leaves him one short.
    hands.children().back()->SetParent(nullptr);
    s.Start();
    // Longer than the 4.2 seconds after which he would take his first item.
    s.world->Advance(6.0f);
    EXPECT_FALSE(worker->isworking);
    EXPECT_EQ(s.save->allFoodSupplies[0].currentStockLeftCount, 30);
}

}  // namespace
}  // namespace Game
