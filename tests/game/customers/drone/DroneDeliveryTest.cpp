/*
 * Steps a small simulated world through a delivery drone's round: hire into a slot, order, landing
 * of the food, flight, return to the queue. Fixture tests share the order helper and get a fresh
 * world apiece, while the trip, restart and fleet tests first alter a starting save and then build
 * a world from it. The calls depend on their order: an order has to be accepted before its food
 * lands, and frames must then run before the drone holds the pile. From that grab on, the tests
 * measure times and compare slots, the current drone and the saved records.
 */
#include "tests/game/customers/drone/DroneWorld.h"

#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "tests/support/CountingMission.h"
#include "tests/support/ExpectVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Game::DroneTesting {
namespace {

using TestSupport::ExpectNear;

// A plain predicate, because the trip loop asks it frame after frame and a miss is normal there,
// whereas ExpectNear would record a failure. Points less than 0.001 apart count as the same place.
bool DroneNear(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude() < 1e-3f; }

// Looks at direct children and skips inactive ones, so confetti that has been switched off, or
// that sits deeper in the hierarchy, does not count.
bool HasConfetti(const DroneMover& drone) {
    for (int i = 0; i < drone.transform().childCount(); ++i) {
        const Engine::GameObject& child = drone.transform().GetChild(i).gameObject();
        if (child.activeSelf() && child.GetComponent<Engine::ParticleSystem>()) return true;
    }
    return false;
}

class DroneDeliveryTest : public ::testing::Test {
protected:
    // Hires one drone, accepts a burger order and lands it; the drone heads
    // for the pile.
    DroneMover& OneDroneOut() {
        DroneMover& drone = corner.Hire();
        corner.AcceptWith({{FoodType::Burger, 1}});
        // One burger is the whole order, so this single landing completes it.
        corner.Land(FoodType::Burger);
        return drone;
    }

    // Declared ahead of the world, so the capture is already in place while the world is built and
    // is destroyed after it.
    Engine::Testing::LogCapture log;
    DroneWorld corner;
};

TEST_F(DroneDeliveryTest, EachHireStartsInTheFirstFreeSlotAndTheFirstBecomesTheCurrentDrone) {
    auto& mission = corner.world->CreateGameObject("Mission").AddComponent<TestSupport::CountingMission>();
    corner.manager->droneHireMissions.emplace_back(static_cast<IMissions*>(&mission));
    int hooks = 0;
    // The manager has to empty this function after running it. The count therefore stays at 1
    // through the second hire further down.
    corner.manager->AfterHiringDroneFTUE = [&] { ++hooks; };

    DroneMover& first = corner.Hire();
    EXPECT_EQ(corner.DroneIn(0), &first);
    EXPECT_EQ(first.transform().parent(), &corner.slots[0]->transform());
    ExpectNear(first.transform().localPosition(), Engine::Vector3::zero());
    EXPECT_EQ(corner.Current(), &first);
    EXPECT_TRUE(HasConfetti(first));
    EXPECT_EQ(mission.progress, 1);
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(corner.manager->AfterHiringDroneFTUE) << "the hook runs once";
    // The body colour sits on the material at index 1. Which colour a hire gets is left open, so
    // the check accepts any entry of the list.
    const Engine::Color paint = first.droneBodyMeshRenderer->GetMaterial(1).GetColor(DroneMover::BodyColorProperty);
    EXPECT_NE(std::find(DroneWorld::Colors.begin(), DroneWorld::Colors.end(), paint), DroneWorld::Colors.end());

    // The camera waits 0.02 s, then glides to the drone's focus point.
    ExpectNear(corner.cameraTarget->position(), Engine::Vector3::zero());
    corner.world->Advance(0.3f);
    ExpectNear(corner.cameraTarget->position(), first.cameraFocusPoint->transform().position(), 1e-3f);

    // Every new drone starts in its slot; only the front slot makes it current.
    DroneMover& second = corner.Hire();
    EXPECT_EQ(corner.DroneIn(1), &second);
    ExpectNear(second.transform().localPosition(), Engine::Vector3::zero());
    EXPECT_EQ(mission.progress, 2);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(corner.Current(), &first) << "only the front slot makes the current drone";
}

// The first two values go into the save and the last two are expected. 60 less 0.8 gives T = 59.2,
// and the drone is available at 60.2. With 8 and 0 the countdown ends at 8, but the flight itself
// lasts until 11. With 1 and 2 the difference is -1, which becomes T = 1, and again the flight
// decides with 11.
struct TripCase {
    float baseValue;
    float toIncreaseValue;
    float delivery;   // T
    float available;  // seconds after the grab
};

// Holds no world, because the save must be changed from the parameter before a world is built from
// it.
class DroneTripTest : public ::testing::TestWithParam<TripCase> {};

// Times from the grab: sets off at 1 s, reaches the delivery point at 6 s,
// back and available at T + 1 (11 s when T is 10 s or less), in its slot 3 s
// later; the countdown ends at T.
TEST_P(DroneTripTest, TheTripFollowsTheDeliveryTime) {
    const TripCase c = GetParam();
    Engine::Testing::LogCapture log;
    AllSaveDatas starting = DroneWorld::Starting();
    starting.droneDatas.speedUpgradeDatas.baseValue = c.baseValue;
    starting.droneDatas.speedUpgradeDatas.toIncreaseValue = c.toIncreaseValue;
    DroneWorld corner(starting);
    DroneMover& drone = corner.Hire();
    corner.AcceptWith({{FoodType::Burger, 2}});
    ASSERT_NE(drone.thisCustomersFoodOrder, nullptr);
    // With two burgers ordered, the first landing must leave the drone waiting and the second must
    // send it off.
    corner.Land(FoodType::Burger);
    EXPECT_FALSE(drone.busyInDelivery);
    corner.Land(FoodType::Burger);
    EXPECT_TRUE(drone.busyInDelivery) << "the last item sends it for the pile";
    EXPECT_TRUE(corner.orders->droneOrders.empty()) << "the counted-down order left the demand";

    float t = 0.0f;
    // -1 marks a moment not seen yet. The guards in the loop store a moment once, so later frames
    // cannot overwrite it, and a moment that does not come stays at -1 and fails its check after
    // the loop.
    float grab = -1.0f, setOff = -1.0f, atDelivery = -1.0f, countdownEnds = -1.0f, available = -1.0f, inSlot = -1.0f;
    Engine::Vector3 grabbedAt;
    // The extra 10 s cover the half second before the grab and the 3 s flight to the slot. For an
    // available time of 11 the loop runs to 21, while the slot is due at about 14.5.
    while (t < c.available + 10.0f) {
        corner.world->StepFrame();
        t += DroneFrame;
        const Engine::Vector3 at = drone.transform().position();
        if (grab < 0.0f && drone.pickedUpStackOfFood) {
            grab = t;
            grabbedAt = at;
            // Despite its name, elapsedTime counts down: it starts at T with the grab and ends at
            // 0.
            EXPECT_NEAR(drone.elapsedTime, c.delivery, 2 * DroneFrame);
            EXPECT_EQ(corner.Current(), nullptr);
            EXPECT_EQ(drone.droneQueueSlot.Get(), nullptr);
        }
        if (grab >= 0.0f && setOff < 0.0f && !DroneNear(at, grabbedAt)) setOff = t - grab;
        if (grab >= 0.0f && atDelivery < 0.0f && DroneNear(at, DroneWorld::DeliveryPosition)) {
            atDelivery = t - grab;
            // The pile is looked at one frame after the arrival. The clock t has to move along
            // with this extra step, or the moments measured later would come out a frame short.
            corner.world->StepFrame();
            t += DroneFrame;
            EXPECT_FALSE(drone.pickedUpStackOfFood) << "the pile is gone with the delivery";
        }
        if (grab >= 0.0f && countdownEnds < 0.0f && drone.elapsedTime == 0.0f) countdownEnds = t - grab;
        // The drone becomes free at the wait position, before it flies to its slot, so this moment
        // and the arrival in the slot are recorded separately.
        if (grab >= 0.0f && available < 0.0f && !drone.busyInDelivery) {
            available = t - grab;
            ExpectNear(at, DroneWorld::WaitPosition, 1e-3f);
            EXPECT_TRUE(corner.manager->dronesOutForDelivery.empty());
        }
        // A drone without a running tween has come to rest. The test for available comes first
        // because the drone also stands still earlier, for instance during the second after the
        // grab.
        if (available >= 0.0f && inSlot < 0.0f && !Engine::Tweens::IsTweening(drone.transform())) inSlot = t - grab;
    }
    // Moments are sampled once per frame, hence the slack of two frames in these checks.
    EXPECT_NEAR(grab, 0.5f, 2 * DroneFrame);
    EXPECT_NEAR(setOff, 1.0f, 2 * DroneFrame);
    EXPECT_NEAR(atDelivery, 6.0f, 2 * DroneFrame);
    EXPECT_NEAR(countdownEnds, c.delivery, 2 * DroneFrame);
    EXPECT_NEAR(available, c.available, 2 * DroneFrame);
    EXPECT_NEAR(inSlot, c.available + 3.0f, 2 * DroneFrame);
    EXPECT_EQ(corner.Current(), &drone);
    EXPECT_EQ(corner.Records().size(), 1u) << "recorded at the grab";
}

INSTANTIATE_TEST_SUITE_P(DeliveryTimes, DroneTripTest,
                         ::testing::Values(TripCase{60.0f, 0.8f, 59.2f, 60.2f}, TripCase{8.0f, 0.0f, 8.0f, 11.0f},
                                           // A time of 0 or less is taken as 1 s.
                                           TripCase{1.0f, 2.0f, 1.0f, 11.0f}));

TEST_F(DroneDeliveryTest, AGemsSkipBringsTheDroneBackAtOnceAndASkipWithNoDroneOutChargesNothing) {
    DroneMover& drone = OneDroneOut();
    // Two seconds lie past the grab at 0.5 s and the departure one second later, so the skip
    // catches the drone in flight.
    corner.world->Advance(2.0f);
    ASSERT_EQ(corner.manager->dronesOutForDelivery.size(), 1u);
    Engine::GameObject* pile = drone.pickedUpStackOfFood.Get();
    ASSERT_NE(pile, nullptr);
    corner.OpenTab();
    ASSERT_EQ(corner.Shown<DDNoDroneAvailableUIElemensContainer>().size(), 1u);
    corner.Shown<DDNoDroneAvailableUIElemensContainer>()[0]->GemsSkipButtonPressed();
    EXPECT_EQ(corner.wallet->GemsCount(), 90);
    EXPECT_FALSE(drone.busyInDelivery);
    EXPECT_EQ(drone.elapsedTime, 0.0f);
    EXPECT_TRUE(corner.manager->dronesOutForDelivery.empty());
    EXPECT_EQ(corner.DroneIn(0), &drone);
    ExpectNear(drone.transform().localPosition(), Engine::Vector3::zero());
    EXPECT_EQ(corner.Current(), &drone);
    // The pile reference is read after one more frame, not straight after the skip.
    corner.world->StepFrame();
    EXPECT_FALSE(drone.pickedUpStackOfFood);
    // An undisturbed flight would reach the delivery point about 6.5 s after the landing. Running
    // well past that shows that nothing left over from the trip takes the drone out of its slot.
    corner.world->Advance(10.0f);
    EXPECT_EQ(corner.DroneIn(0), &drone) << "the dropped flights never come back";
    EXPECT_EQ(corner.Shown<DDNewOrderUIElementsContainer>().size(), 1u);

    // The card is hidden now that a drone is home, so the search includes inactive objects. Its
    // handler is then called directly, which must leave the gems at 90.
    DDNoDroneAvailableUIElemensContainer* card =
        corner.world->FindObjectOfType<DDNoDroneAvailableUIElemensContainer>(true);
    ASSERT_NE(card, nullptr);
    card->GemsSkipButtonPressed();
    EXPECT_EQ(corner.wallet->GemsCount(), 90) << "nothing to bring back, nothing charged";
}

TEST_F(DroneDeliveryTest, TheSecondDroneMovesUpAfterTheFrontOneLeavesAndTakesTheNextOrder) {
    DroneMover& first = corner.Hire();
    DroneMover& second = corner.Hire();
    corner.world->Advance(3.1f);
    corner.AcceptWith({{FoodType::Burger, 1}});
    corner.Land(FoodType::Burger);
    // Stops just after the grab, which comes half a second after the last item lands.
    corner.world->Advance(0.5f + 2 * DroneFrame);
    ASSERT_TRUE(first.pickedUpStackOfFood);
    EXPECT_EQ(corner.Offers().size(), 4u) << "the next offers come with the grab";
    // The queue moves up about 1.5 s after the grab. This step ends too early for it, and the next
    // 0.15 s go past it.
    corner.world->Advance(1.4f);
    EXPECT_EQ(corner.SlotOf(second), 1);
    corner.world->Advance(0.15f);
    EXPECT_EQ(corner.SlotOf(second), 0);
    EXPECT_EQ(corner.Current(), nullptr) << "flying up, not there yet";
    // Slot 0 is already assigned but its drone is still flying, so there is no current drone to
    // take the order. It stays out of the demand until the 3 s flight ends and the second drone
    // becomes current.
    corner.AcceptWith({{FoodType::Fries, 2}});
    EXPECT_TRUE(corner.orders->droneOrders.empty());
    corner.world->Advance(3.0f);
    EXPECT_EQ(corner.Current(), &second);
    ASSERT_NE(second.thisCustomersFoodOrder, nullptr);
    EXPECT_EQ(second.thisCustomersFoodOrder->foodOrders, (std::vector<FoodOrder>{{FoodType::Fries, 2}}));
    EXPECT_EQ(corner.orders->droneOrders.size(), 1u);
}

TEST_F(DroneDeliveryTest, ASkipWhileTheQueueWaitsToMoveUpKeepsOneDroneOnTheOrder) {
    DroneMover& first = corner.Hire();
    DroneMover& second = corner.Hire();
    corner.world->Advance(3.1f);
    corner.AcceptWith({{FoodType::Burger, 1}});
    corner.Land(FoodType::Burger);
    corner.world->Advance(0.5f + 2 * DroneFrame);
    ASSERT_EQ(corner.manager->dronesOutForDelivery.size(), 1u);
    // Comes before the queue's move up, which is still pending from the grab. The first drone
    // takes slot 0 back, so the pending move must find nothing to do.
    first.FinishDelivery();
    EXPECT_EQ(corner.Current(), &first);
    corner.AcceptWith({{FoodType::Fries, 2}});
    ASSERT_NE(first.thisCustomersFoodOrder, nullptr);
    // Runs past the pending move. If it still went through, the second drone would come forward
    // and could take the same order, giving two entries in the demand.
    corner.world->Advance(5.0f);
    EXPECT_EQ(corner.orders->droneOrders.size(), 1u);
    EXPECT_EQ(corner.SlotOf(first), 0);
    EXPECT_EQ(corner.SlotOf(second), 1) << "no drone moves back";
    EXPECT_EQ(second.thisCustomersFoodOrder, nullptr);
    EXPECT_EQ(corner.Current(), &first);
}

TEST(DroneRestartTest, AnAcceptedOrderIsTakenAgainWithAllItsItemsAndEveryDroneStartsInTheQueue) {
    AllSaveDatas starting = DroneWorld::Starting(3);
    starting.droneDeliveryOrder.orderAccepted = true;
    starting.droneDeliveryOrder.acceptedOrder.orders = DriveThruTesting::MakeOrder({{FoodType::Burger, 3}, {FoodType::Fries, 2}}, "a:1:2");
    DroneWorld corner(starting);
    ASSERT_EQ(corner.manager->allDrones.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        DroneMover* drone = corner.DroneIn(i);
        ASSERT_NE(drone, nullptr);
        EXPECT_FALSE(drone->busyInDelivery);
        ExpectNear(drone->transform().localPosition(), Engine::Vector3::zero());
    }
    EXPECT_EQ(corner.Current(), corner.DroneIn(0));
    ASSERT_NE(corner.Current()->thisCustomersFoodOrder, nullptr);
    EXPECT_EQ(*corner.Current()->thisCustomersFoodOrder, starting.droneDeliveryOrder.acceptedOrder.orders);
    // The drone works on its own copy, since landed items are counted down on it. The saved order
    // must keep its full amounts for the completed record and for another restart.
    EXPECT_NE(corner.Current()->thisCustomersFoodOrder.get(), &corner.Channel().acceptedOrder.orders) << "a copy";
    ASSERT_NE(corner.manager->currentOrderCopy(), nullptr);
    EXPECT_EQ(*corner.manager->currentOrderCopy(), starting.droneDeliveryOrder.acceptedOrder.orders);
    EXPECT_EQ(corner.orders->droneOrders.size(), 1u);
    // The demand starts again from the full three burgers, and no food stack exists yet.
    EXPECT_EQ(corner.orders->GetDroneOrdersCount(FoodType::Burger), 3);
    EXPECT_FALSE(corner.manager->currentFoodStack);
}

TEST(DroneFleetTest, TheHiredCountIsClampedToWhatTheQueueHolds) {
    struct Case {
        std::int32_t hired;
        std::int32_t max;
        std::size_t drones;
    };
    // A count of -2 rises to 0, 9 falls to the maximum of 4, 3 falls to the maximum of 2, and 2
    // under a maximum of 9 stays as it is.
    for (const Case c : {Case{-2, 4, 0}, Case{9, 4, 4}, Case{3, 2, 2}, Case{2, 9, 2}}) {
        Engine::Testing::LogCapture log;
        AllSaveDatas starting = DroneWorld::Starting(c.hired);
        starting.droneDatas.maxDronesCanBeHired = c.max;
        DroneWorld corner(starting);
        EXPECT_EQ(corner.manager->allDrones.size(), c.drones) << c.hired << " of " << c.max;
        // The corrected count is also written back, so the save agrees with the drones that exist.
        EXPECT_EQ(corner.save->allSaveDatas.droneDatas.numberOfDroneHired, static_cast<std::int32_t>(c.drones));
    }
}

TEST_F(DroneDeliveryTest, UpgradeHooksPlayTheEffectAtItsPointAndStepTheirMissions) {
    Engine::GameObject& effectObject = corner.world->CreateGameObject("UpgradeEffect");
    auto& effect = effectObject.AddComponent<Engine::ParticleSystem>();
    corner.manager->upgradeEffect = effect;
    Engine::GameObject& point = corner.world->CreateGameObject("EffectPoint");
    // The effect was created without a position, so finding it here later proves that the hook
    // moved it.
    point.transform().SetPosition({3.0f, 0.0f, 2.0f});
    corner.manager->effectTransform = point.transform();
    auto& earning = corner.world->CreateGameObject("Earning").AddComponent<TestSupport::CountingMission>();
    auto& speed = corner.world->CreateGameObject("Speed").AddComponent<TestSupport::CountingMission>();
    corner.manager->earningUpgradeMissions.emplace_back(static_cast<IMissions*>(&earning));
    corner.manager->deliverySpeedUpgradeMissions.emplace_back(static_cast<IMissions*>(&speed));
    corner.manager->CheckForEarningUpgradeMissions();
    EXPECT_TRUE(effect.isPlaying());
    ExpectNear(effect.transform().position(), {3.0f, 0.0f, 2.0f});
    // One call on the earning hook against two on this one: the unequal counts show that the hooks
    // step separate mission lists.
    corner.manager->CheckForDeliverySpeedUpgradeMissions();
    corner.manager->CheckForDeliverySpeedUpgradeMissions();
    EXPECT_EQ(earning.progress, 1);
    EXPECT_EQ(speed.progress, 2);
}

}  // namespace
}  // namespace Game::DroneTesting
