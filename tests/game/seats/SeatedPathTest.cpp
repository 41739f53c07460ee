/*
 * Follows a seated customer from arming the seat to the seat being free again. The detector holds
 * one tag for each item still wanted; taking an item removes its tag, the animator plays the bite,
 * and the remains go onto the seat's trash stack. Payment comes when the customer gets up, and the
 * stack then keeps the seat blocked until it is cleared. The tests go through these stages in
 * order, since each depends on the state left by the one before.
 */
#include "engine/anim/Animator.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"
#include "tests/game/seats/SeatsFixture.h"

namespace Game::Testing {
namespace {

using SeatedPathTest = SeatsFixture;

// Two burgers: taken one at a time, each eaten in the level's eating time,
// their boxes stacked, two earnings paid, the seat blocked by the stack.
TEST_F(SeatedPathTest, TwoBurgersAreTakenOneAtATimeEatenStackedAndPaid) {
    Customer& customer = Seated({{FoodType::Burger, 2}});
    Seat& seat = *customer.seat;
    CustomerFoodGrabCollider& detector = *seat.customerFoodGrabCollider;
    // One order line of two burgers becomes two tags, so each item taken can strike off exactly
    // one.
    EXPECT_EQ(detector.foodTagsToDetect, (std::vector<std::string>{"Burger", "Burger"}));
    const float sittingAllowance = customer.totalTimeforSeverAllFood;
    // The allowance is 45 seconds per item, here 90, plus the mover's tempQueueSlotWaitingTime.
    EXPECT_FLOAT_EQ(sittingAllowance, customer.customerMover->tempQueueSlotWaitingTime + 2.0f * 45.0f);

    // Has the wanted tag and a collider but no Food component, so a match on the tag alone would
    // wrongly accept it.
    Engine::GameObject& impostor = world->CreateGameObject("NotFood");
    impostor.SetTag("Burger");
    impostor.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.3f, 0.3f, 0.3f});
    Offer(impostor, seat);
    EXPECT_EQ(detector.foodTagsToDetect.size(), 2u) << "an object without Food is ignored";
    EXPECT_TRUE(impostor.GetComponent<Engine::BoxCollider>()->enabled());
    // Moved far below the scene so that it can't touch the detector during the rest of the test.
    impostor.transform().SetPosition({0.0f, -80.0f, 0.0f});

    // A Ref, because this burger is asked about after it has been eaten and has left play; a plain
    // reference would then dangle.
    Engine::Ref<Engine::GameObject> first(Item(FoodType::Burger, 12.0));
    Engine::GameObject& second = Item(FoodType::Burger, 12.0);
    Offer(*first, seat);
    ASSERT_TRUE(Taken(*first, customer));
    EXPECT_EQ(detector.foodTagsToDetect, (std::vector<std::string>{"Burger"}));
    EXPECT_FALSE(detector.thisCollider->enabled()) << "the volume pauses after each item";

    // The second rides in while the first is on its way and eaten: refused.
    Offer(second, seat);
    EXPECT_FALSE(Taken(second, customer));
    Engine::Animator& animator = *customer.customerEatFoodAnimationsManager->animator;
    ASSERT_TRUE(StepUntil([&] { return animator.IsInState("Burger"); }, 5.0f));
    const double eatStart = world->time().time();
    // The level's eating time is 6 - 0.08 * 1 = 5.92 seconds, which gives a speed of about 0.338.
    EXPECT_FLOAT_EQ(animator.GetFloat("EatTime"), 2.0f / (6.0f - 0.08f * 1.0f));
    Offer(second, seat);
    EXPECT_FALSE(Taken(second, customer)) << "nothing is taken while eating";
    ASSERT_TRUE(StepUntil([&] { return !customer.eating; }, 10.0f));
    EXPECT_NEAR(world->time().time() - eatStart, 5.92, 3.0 / 60.0);
    EXPECT_FALSE(first) << "an eaten item leaves play";

    Offer(second, seat);
    ASSERT_TRUE(Taken(second, customer));
    EXPECT_TRUE(customer.fullyServed);
    EXPECT_TRUE(detector.foodTagsToDetect.empty());

    // Read after the first burger was eaten, yet the difference below is two earnings. So nothing
    // is paid per bite, and the whole sum arrives at departure.
    const double before = Cash();
    const std::int32_t served = save().allSaveDatas.diningcustomersServed;
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 20.0f));
    EXPECT_DOUBLE_EQ(Cash() - before, 2.0 * static_cast<double>(earning));
    EXPECT_EQ(save().allSaveDatas.diningcustomersServed, served + 1);

    ASSERT_TRUE(seat.trashStack);
    const TrashStack& stack = *seat.trashStack;
    ASSERT_EQ(stack.trashInThisStack.size(), 2u);
    // Each burger was created with a cost of 12, and the stack adds them up to 24.
    EXPECT_FLOAT_EQ(stack.costOfFoodInThisStack, 24.0f);
    const auto* bottom = stack.trashInThisStack[0]->GetComponent<FoodEatingAnimtionsTriggerer>();
    ASSERT_NE(bottom, nullptr);
    // The bottom box is a child of the stack, while the next one is placed by the top point of the
    // box beneath it, so the height depends on the kind of food below.
    EXPECT_EQ(stack.trashInThisStack[0]->transform().parent(), &stack.transform());
    EXPECT_LT(Engine::Vector3::Distance(stack.trashInThisStack[1]->transform().position(), bottom->topStackPoint->position()), 0.01f)
        << "the second box sits on the first one's top point";
    EXPECT_FALSE(seat.IsFree()) << "the stack blocks the seat until a cleaner takes it";
    // This scene has no other seat to offer, so a blocked seat means no seat at all.
    EXPECT_EQ(seats->GetAvailableSeat(), nullptr);
    seat.ClearAfterTrashTaken();
    EXPECT_EQ(seats->GetAvailableSeat(), &seat);

    Engine::Ref<Customer> leaving(customer);
    EXPECT_TRUE(StepUntil([&] { return !leaving; }, 60.0f)) << "it walks out and leaves play";
}

// A food-and-drink customer sits down with its drink, drinks it first and
// only then arms its seat with its food lines.
TEST_F(SeatedPathTest, ADrinkInHandIsDrunkBeforeTheSeatIsArmed) {
    // Set up by hand because the drink must already be in the customer's hands before the walk to
    // the seat begins.
    Customer& customer = NewCustomer();
    customer.orderType = OrderType::FoodAndDrink;
    customer.thisCustomersFoodOrder = std::make_shared<Order>(Order{"test", {{FoodType::Fries, 1}}});
    Engine::GameObject& drink = world->CreateGameObject("Soda");
    drink.AddComponent<Food>().foodType = FoodType::Soda;
    customer.myDrinks.emplace_back(drink);
    customer.foodItemsCount = 1;
    ASSERT_TRUE(customer.customerMover->GetSeatAndMoveToSeat());
    Seat& seat = *customer.seat;
    ASSERT_TRUE(StepUntil([&] { return customer.eating; }, 60.0f)) << "drinking starts once seated";
    // While the drink lasts, the patience clock is off and the detector wants nothing. Both change
    // once the drink is finished.
    EXPECT_FALSE(customer.canDoTimerCheck);
    EXPECT_TRUE(seat.customerFoodGrabCollider->foodTagsToDetect.empty());
    ASSERT_TRUE(StepUntil([&] { return customer.canDoTimerCheck; }, 15.0f));
    EXPECT_FALSE(customer.eating);
    EXPECT_EQ(seat.customerFoodGrabCollider->foodTagsToDetect, (std::vector<std::string>{"Fries"}));
    ASSERT_TRUE(seat.trashStack) << "the cup is the first piece of trash";
    EXPECT_EQ(seat.trashStack->trashInThisStack.size(), 1u);
}

// Runs with a cleaner at work, so the stack is carried away in play instead of being cleared by a
// direct call.
class SeatedPathWithCleanerTest : public SeatsFixture {
protected:
    SeatedPathWithCleanerTest() : SeatsFixture(1, 1) {}
};

// The stack keeps the seat blocked until it lands in the cleaner's hand,
// and then the cleaner is paid a tenth of what the food cost to make.
TEST_F(SeatedPathWithCleanerTest, TheCleanerFreesTheSeatAndIsPaidATenthOfTheFoodCost) {
    Customer& customer = Seated({{FoodType::Burger, 1}});
    Seat& seat = *customer.seat;
    Engine::GameObject& burger = Item(FoodType::Burger, 50.0);
    Offer(burger, seat);
    ASSERT_TRUE(Taken(burger, customer));
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 20.0f));
    ASSERT_TRUE(seat.trashStack);
    // Read after the customer has left and paid, so the difference holds the cleaner's share
    // alone: a tenth of 50 is 5.
    const double before = Cash();
    ASSERT_TRUE(StepUntil([&] { return !seat.trashStack; }, 120.0f)) << "a cleaner comes for the stack";
    EXPECT_TRUE(seat.IsFree());
    EXPECT_NEAR(Cash() - before, 5.0, 1e-5);
}

}  // namespace
}  // namespace Game::Testing
