/*
 * Runs customers of the real restaurant scene through the soda machine's queue and checks drinks,
 * payment and orders. The fixture loads the scene as a returning player, walks one customer to the
 * machine with a hand-made order and then feeds drinks into the queue directly. The tests step
 * simulated time and read the effects in the customer's mover, the wallet and the shared list of
 * dining orders. The onboarding marks have to be in the prefs before the scene loads.
 */
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/math/Vector3.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/DrinkMachineQueue.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/OrdersManger.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

// A customer of the real scene sent straight to the soda machine's queue
// with the given order, stepped until it stands at the front.
class DrinksTest : public ::testing::Test {
protected:
    // One frame is stepped after the load before the singletons are read. Both queue pointers
    // refer to objects of that scene, so they are valid only while this world lives. The value
    // kept in earning is the pay for one drink: three sodas are expected to bring 3.0 * earning.
    DrinksTest() {
        world->prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
        TestSupport::MarkOnboardingDone(world->prefs(), TestSupport::FirstMachineSave());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        queues = CustomerQueueManager::Instance();
        sodaQueue = queues->drinkMachineQueues[0].Get();
        earning = ValuesCalculator::CalculateEarningWithPercentage(
            SaveDatasManager::Instance()->allSaveDatas.customerEarningDatas.earningDatas, false, false);
    }

    // The slot held since spawning is freed before the customer is sent to the machine. Customer
    // and diningOrders share one Order object, so a completed order shows up as an empty list. The
    // walk may take up to 1800 frames; after that the non-fatal check fails and the customer is
    // returned anyway.
    Customer& AtSodaMachine(OrderType kind, std::vector<FoodOrder> lines) {
        Customer& customer = *CustomerSpawner::Instance()->SpawnSingleCustomer();
        world->StepFrame();
        customer.customerMover->FreeCurrentSlot();
        customer.orderType = kind;
        customer.thisCustomersFoodOrder = std::make_shared<Order>(Order{"test", std::move(lines)});
        OrdersManger::Instance()->diningOrders.push_back(customer.thisCustomersFoodOrder);
        customer.customerMover->GetAndMoveToDrinkMachineSlot();
        for (int i = 0; i < 60 * 30 && !customer.customerMover->isReachedToDrinkMachineSlot; ++i) world->StepFrame();
        EXPECT_TRUE(customer.customerMover->isReachedToDrinkMachineSlot);
        return customer;
    }

    // SetDrink only places the drink in the queue; GiveOrderToCustomer tries to hand it over. The
    // counter is raised first, so the names run Soda1, Soda2 and so on.
    Engine::GameObject& Dispense() {
        Engine::GameObject& drink = world->CreateGameObject("Soda" + std::to_string(++made));
        sodaQueue->SetDrink(&drink);
        sodaQueue->GiveOrderToCustomer();
        return drink;
    }

    double Cash() const { return EconomyManager::Instance()->CashCount(); }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    CustomerQueueManager* queues = nullptr;
    DrinkMachineQueue* sodaQueue = nullptr;
    float earning = 0.0f;
    int made = 0;
};

TEST_F(DrinksTest, ADrinkOnlyCustomerStacksThreeSodasPaysForThemAndLeaves) {
    Customer& customer = AtSodaMachine(OrderType::OnlyDrink, {{FoodType::Soda, 3}});
    CustomerMover& mover = *customer.customerMover;
    // Doubling the time scale tells real seconds from scaled ones: a one-second wait in scaled
    // time would already be over after the 0.5 s that follow the third drink, and the unchanged
    // cash below would fail.
    world->time().SetTimeScale(2.0f);
    const double before = Cash();
    std::vector<Engine::GameObject*> drinks;
    for (int i = 0; i < 3; ++i) {
        drinks.push_back(&Dispense());
        EXPECT_EQ(drinks.back()->transform().parent(), &customer.stackPoints[static_cast<std::size_t>(i)]->transform());
        EXPECT_EQ(mover.IsDrinkPatienceRunning(), i < 2) << "restarted after drinks 1 and 2 only";
        world->Advance(0.5f);
    }
    EXPECT_EQ(customer.foodItemsCount, 3);
    EXPECT_EQ(sodaQueue->drink(), nullptr);
    // 1 real second after the third the customer pays and frees its place; it
    // walks out one real second later.
    EXPECT_EQ(Cash(), before);
    // The loop already spent 0.5 s after the third drink, so this reaches 1.05 s, just past the
    // payment.
    world->Advance(0.55f);
    EXPECT_DOUBLE_EQ(Cash(), before + 3.0 * earning);
    EXPECT_FALSE(sodaQueue->queueArrowSlots[0]->customerInThisSlot);
    EXPECT_TRUE(OrdersManger::Instance()->diningOrders.empty());
    EXPECT_FALSE(mover.canCheckIfReachedOut);
    world->Advance(1.05f);
    EXPECT_TRUE(mover.canCheckIfReachedOut);

    // The reference turns false when the customer is destroyed, which a plain C++ reference could
    // not show. The loop ends there or after 3600 frames.
    Engine::Ref<Customer> held(customer);
    for (int i = 0; i < 60 * 60 && held; ++i) world->StepFrame();
    EXPECT_FALSE(held) << "destroyed at its exit";
    for (auto* drink : drinks) EXPECT_FALSE(drink->activeSelf()) << "back in the soda pool";
}

TEST_F(DrinksTest, AFoodAndDrinkCustomerReturnsToTheWaitingAreaHoldingItsDrink) {
    Customer& customer = AtSodaMachine(OrderType::FoodAndDrink, {{FoodType::Soda, 1}, {FoodType::Burger, 1}});
    CustomerMover& mover = *customer.customerMover;
    EXPECT_FALSE(mover.CanSitOnSeat());
    Engine::GameObject& drink = Dispense();
    EXPECT_EQ(drink.transform().parent(), &customer.hand->transform());
    EXPECT_TRUE(mover.CanSitOnSeat());
    ASSERT_TRUE(mover.currentQueuArrowSlot);
    EXPECT_TRUE(mover.currentQueuArrowSlot->finalSeatSlot) << "back in the waiting area";
    EXPECT_FALSE(sodaQueue->queueArrowSlots[0]->customerInThisSlot);
    // The drink is parented to the hand at once, but its local position is read after 0.6 s, when
    // it has settled.
    world->Advance(0.6f);
    const Engine::Vector3 at = drink.transform().localPosition();
    EXPECT_NEAR(at.x, -0.05f, 1e-4f);
    EXPECT_NEAR(at.y, 0.06f, 1e-4f);
    EXPECT_NEAR(at.z, -0.14f, 1e-4f);
    // The served soda line is gone and the burger moved to index 0. The size is asserted first
    // because the next line indexes the list.
    ASSERT_EQ(customer.thisCustomersFoodOrder->foodOrders.size(), 1u);
    EXPECT_EQ(customer.thisCustomersFoodOrder->foodOrders[0].foodType, FoodType::Burger);
}

TEST_F(DrinksTest, OutOfPatienceAfterOneOfThreeDrinksPaysForOne) {
    Customer& customer = AtSodaMachine(OrderType::OnlyDrink, {{FoodType::Soda, 3}});
    // Set before the first drink because the patience restarts when that drink is taken. From
    // there 4.9 s is still inside the 5 s and 4.9 + 0.2 = 5.1 s is past it.
    customer.waitingTimeForDrinkMachineSlot = 5.0f;
    const double before = Cash();
    Engine::GameObject& drink = Dispense();
    world->Advance(4.9f);
    EXPECT_EQ(Cash(), before);
    world->Advance(0.2f);
    EXPECT_DOUBLE_EQ(Cash(), before + earning);
    EXPECT_EQ(drink.transform().parent(), &customer.stackPoints[0]->transform()) << "walks out with its drink";
    EXPECT_TRUE(OrdersManger::Instance()->diningOrders.empty());
}

TEST_F(DrinksTest, ADrinkNoLineWantsStaysAtTheMachine) {
    Customer& customer = AtSodaMachine(OrderType::OnlyDrink, {{FoodType::Soda, 1}});
    // The order is swapped once the customer stands at the front, so a soda meets an order that
    // has only a coffee line.
    customer.thisCustomersFoodOrder->foodOrders = {{FoodType::Coffee, 1}};
    Engine::GameObject& drink = world->CreateGameObject("Soda");
    sodaQueue->SetDrink(&drink);
    sodaQueue->GiveOrderToCustomer();
    EXPECT_EQ(sodaQueue->drink(), &drink);
    EXPECT_EQ(customer.foodItemsCount, 0);
    EXPECT_TRUE(customer.customerMover->IsDrinkPatienceRunning()) << "its patience still runs";
}

}  // namespace
}  // namespace Game
