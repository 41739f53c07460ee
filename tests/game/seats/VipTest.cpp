/*
 * Plays one VIP visit on the real restaurant, from the waiting queue to the payment, by stepping
 * the world between actions. Acceptance has to come before any food, because the seat's detector
 * holds no tags until then. Cash and the served count are noted just before the meal and compared
 * once the seat is empty.
 */
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"
#include "tests/game/seats/SeatsFixture.h"

namespace Game::Testing {
namespace {

using VipTest = SeatsFixture;

// A VIP waits without ordering, is given a seat at an allocation beat, opens
// its offer when tapped and, once accepted, takes any three items.
TEST_F(VipTest, AnAcceptedVipTakesAnyThreeItemsAndIsServed) {
    Customer& vip = NewCustomer(true);
    vip.customerMover->GetAndMoveToWaitingQueueSlot();
    EXPECT_FALSE(vip.thisCustomersFoodOrder) << "a VIP does not order";
    ASSERT_TRUE(StepUntil([&] { return vip.canDoTimerCheck; }, 60.0f)) << "seated by the queue manager's allocation";
    // Read only after the wait above, since the VIP has no seat to refer to until it is seated.
    Seat& seat = *vip.seat;
    EXPECT_TRUE(seat.customerFoodGrabCollider->foodTagsToDetect.empty()) << "not armed before acceptance";

    int tutorialTaps = 0;
    vip.AfterTappingVipFTUE = [&] { ++tutorialTaps; };
    vip.OnTap();
    // The second tap checks that the tutorial hook does not run again.
    vip.OnTap();
    const Engine::GameObject& offer = *RvManager::Instance()->vipCustomerRvPopup;
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_EQ(offer.GetComponent<VipCustomerRvPopup>()->customer.Get(), &vip);
    EXPECT_EQ(tutorialTaps, 1);

    vip.VipCustomerAccepted();
    EXPECT_EQ(seat.customerFoodGrabCollider->foodTagsToDetect.size(), 7u);
    EXPECT_TRUE(vip.customerOrderUIManager->vipEatingBar->activeSelf());
    vip.OnTap();
    EXPECT_EQ(tutorialTaps, 1);

    const double before = Cash();
    const std::int32_t served = save().allSaveDatas.vipCustomersServed;
    // The repeated burger shows that a taken item does not use up its tag, unlike an order with
    // one tag per item.
    for (FoodType type : {FoodType::Burger, FoodType::Burger, FoodType::Pizza}) {
        Engine::GameObject& item = Item(type);
        // An item offered while the VIP eats or the detector is off would be missed, so each one
        // waits for both.
        ASSERT_TRUE(StepUntil([&] { return !vip.eating && seat.customerFoodGrabCollider->thisCollider->enabled(); }, 20.0f));
        Offer(item, seat);
        ASSERT_TRUE(Taken(item, vip)) << TagOf(type);
        EXPECT_EQ(seat.customerFoodGrabCollider->foodTagsToDetect.size(), 7u) << "a VIP keeps its tags";
        // Waiting for the meal to start keeps the next pass from taking the moment before it for
        // the end of it.
        ASSERT_TRUE(StepUntil([&] { return vip.eating; }, 5.0f));
    }
    EXPECT_TRUE(vip.fullyServed);
    ASSERT_TRUE(StepUntil([&] { return !seat.customerInThisSeat; }, 20.0f));
    // Each of the three items pays the plain earning the fixture worked out.
    EXPECT_DOUBLE_EQ(Cash() - before, 3.0 * static_cast<double>(earning));
    EXPECT_EQ(save().allSaveDatas.vipCustomersServed, served + 1);
}

}  // namespace
}  // namespace Game::Testing
