/*
 * Covers customers who leave before being fully served: in the waiting area, at the seat with part
 * of the order, in the middle of a bite, and as a VIP nobody accepted. Each test brings a customer
 * to its waiting point, lets simulated time pass the limit, then compares cash and the state left
 * behind. Cash is read just before the departure, so the difference is what that departure paid.
 * Seats hold on to trash from eaten items, which decides whether they are free afterwards.
 */
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "tests/game/seats/SeatsFixture.h"

namespace Game::Testing {
namespace {

using GiveUpsTest = SeatsFixture;

TEST_F(GiveUpsTest, ACustomerWithoutASeatLeavesTheWaitingAreaAfter180Seconds) {
    seats->allSeats[0]->gameObject().SetActive(false);  // no seat to give
    Customer& customer = NewCustomer();
    customer.orderType = OrderType::OnlyFood;
    customer.thisCustomersFoodOrder = std::make_shared<Order>(Order{"test", {{FoodType::Burger, 1}}});
    // The same shared order is held by the customer and the dining list, so its removal from the
    // list shows that it was withdrawn.
    OrdersManger::Instance()->diningOrders.push_back(customer.thisCustomersFoodOrder);
    customer.customerMover->GetAndMoveToWaitingQueueSlot();
    ASSERT_TRUE(StepUntil([&] { return customer.customerMover->canDoTimerCheck; }, 30.0f));
    const double before = Cash();
    // The clock starts when canDoTimerCheck turns true. At 179 seconds the customer still waits;
    // at 180.5 the limit has passed.
    world->Advance(179.0f);
    EXPECT_FALSE(customer.customerMover->canCheckIfReachedOut);
    world->Advance(1.5f);
    EXPECT_TRUE(customer.customerMover->canCheckIfReachedOut) << "walking out";
    EXPECT_TRUE(OrdersManger::Instance()->diningOrders.empty()) << "its order is withdrawn";
    EXPECT_EQ(Cash(), before);
}

TEST_F(GiveUpsTest, ASeatedCustomerServedTwoOfThreeItemsPaysForTwo) {
    Customer& customer = Seated({{FoodType::Burger, 3}});
    Seat& seat = *customer.seat;
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& item = Item(FoodType::Burger);
        Offer(item, seat);
        ASSERT_TRUE(Taken(item, customer)) << "item " << i;
        // Waiting for the bite to start comes first. Straight after the item is taken eating may
        // still be false, and waiting for false alone could end before the bite began.
        ASSERT_TRUE(StepUntil([&] { return customer.eating; }, 5.0f));
        ASSERT_TRUE(StepUntil([&] { return !customer.eating; }, 15.0f));
    }
    const double before = Cash();
    // The per-item limit (45 s) runs from the last bite's start.
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 60.0f));
    // The two eaten burgers are paid at departure; the third, never served, adds nothing.
    EXPECT_DOUBLE_EQ(Cash() - before, 2.0 * static_cast<double>(earning));
    ASSERT_TRUE(seat.trashStack);
    EXPECT_EQ(seat.trashStack->trashInThisStack.size(), 2u);
}

// Patience running out while eating: nothing is taken in the gap after the
// bite, the customer is paid and gets up once, and leaves one queued stack.
TEST_F(GiveUpsTest, PatienceRunningOutWhileEatingTakesNothingMoreAndPaysOnce) {
    // Changed before the customer is seated, so that the short limit holds from the start of the
    // wait.
    seats->allSeats[0]->maxWaitTimeForCustomerInThisSeat = 3.0f;  // shorter than a bite
    Customer& customer = Seated({{FoodType::Burger, 2}});
    Seat& seat = *customer.seat;
    Engine::GameObject& first = Item(FoodType::Burger);
    Offer(first, seat);
    ASSERT_TRUE(Taken(first, customer));
    ASSERT_TRUE(StepUntil([&] { return customer.leavingSeat(); }, 10.0f));
    EXPECT_TRUE(customer.eating) << "it ran out while eating";

    const double before = Cash();
    const std::int32_t served = save().allSaveDatas.diningcustomersServed;
    Engine::GameObject& second = Item(FoodType::Burger);
    // The offer is made as soon as the bite ends and before the customer gets up, which is the gap
    // where a second burger could wrongly be taken.
    ASSERT_TRUE(StepUntil([&] { return !customer.eating; }, 10.0f));
    Offer(second, seat);
    EXPECT_FALSE(Taken(second, customer)) << "the detector is disarmed once the customer leaves";
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 10.0f));
    // The extra seconds give a late grab or a second payment time to show up in the checks below.
    world->Advance(5.0f);
    EXPECT_FALSE(Taken(second, customer));
    EXPECT_DOUBLE_EQ(Cash() - before, static_cast<double>(earning));
    EXPECT_EQ(save().allSaveDatas.diningcustomersServed, served + 1);
    ASSERT_TRUE(seat.trashStack);
    EXPECT_EQ(seat.trashStack->trashInThisStack.size(), 1u);
    seat.ClearAfterTrashTaken();
    EXPECT_TRUE(seat.IsFree());
}

TEST_F(GiveUpsTest, AnUnacceptedVipLeavesUnpaidAndLetsTheNextVipIn) {
    int leaves = 0;
    auto subscription = Customer::OnCustomerLeave.Subscribe([&](Customer&) { ++leaves; });
    CustomerSpawner::Instance()->canSpawnVip = false;
    // Held through a Ref because the customer leaves play during the test. The Ref then tests
    // false, which is what the last wait relies on.
    Engine::Ref<Customer> customer(Seated({}, true));
    Seat& seat = *customer->seat;
    const double before = Cash();
    world->Advance(179.0f);
    EXPECT_EQ(seat.customerInThisSeat.Get(), customer.Get());
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 10.0f));
    // One customer raises the leave event twice, so a subscriber must not take the number of
    // events for the number of customers.
    EXPECT_EQ(leaves, 2) << "done at the seat, then walking out";
    EXPECT_TRUE(seat.IsFree()) << "no trash, free at once";
    ASSERT_TRUE(StepUntil([&] { return !customer; }, 60.0f));
    // The test turned the flag off itself, so finding it on again shows that the VIP's departure
    // restored it.
    EXPECT_TRUE(CustomerSpawner::Instance()->canSpawnVip);
    EXPECT_EQ(Cash(), before);
}

}  // namespace
}  // namespace Game::Testing
