/*
 * Runs the conveyor of a launched kitchen world and checks where food ends up: on the main belt,
 * on the drone, drive-thru or dining line, or on the ring. A test puts burgers on named slots or
 * drop points, advances world time, and then reads the links between items, slots and managers.
 * Hired packers are written into the kitchen state before Launch. Launch also has to come before
 * Burger, Land and Slot, which use the launched world and the registry it looks up.
 */
#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "game/core/EconomyManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodStack.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/DiningAreaSplineFoodPath.h"
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/delivery/DroneMover.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The conveyor and the ring of the real restaurant; no packer is hired
// unless a test says so.
class ConveyorRestaurantTest : public ::testing::Test {
protected:
    // The lookup follows the launch because the registry is an object of the launched world. Where
    // a test asserts slots, it does so before calling Slot, which dereferences the pointer.
    void Launch() {
        kitchen.Launch();
        slots = kitchen.world->FindObjectOfType<ConveyorSlotRegistry>(true);
    }

    // A burger made from the machine's own template, standing free.
    FoodMoverInConveyorBelt& Burger() {
        // The machine must list at least one template, since front() is taken without a check.
        Engine::GameObject* original = kitchen.Machine(FoodType::Burger).foodObjectsToSpawn.front().Get();
        Engine::GameObject& item = kitchen.world->Instantiate(*original);
        // Switched on explicitly, so the copy runs whatever active state the template was left in.
        item.SetActive(true);
        auto* mover = item.GetComponent<FoodMoverInConveyorBelt>();
        // A fatal ASSERT returns without a value, so it cannot be used in a function that returns
        // a reference.
        EXPECT_NE(mover, nullptr) << "the item templates carry a conveyor mover";
        return *mover;
    }

    // Puts a burger on the slot as a runner does.
    FoodMoverInConveyorBelt& Land(ArrowSlotInConveyorBelt& slot) {
        // Writes the link from both ends, slot to item and item to slot, because the tests read
        // either side. Whatever the slot held before is overwritten, so land only on a slot whose
        // last item has moved on.
        FoodMoverInConveyorBelt& item = Burger();
        slot.foodInThisSlot = item.gameObject();
        // Parent first, then zero the local position: the burger then sits exactly on the slot's
        // origin.
        item.transform().SetParent(&slot.transform(), false);
        item.transform().SetLocalPosition({});
        item.arrowSlotInConveyor = slot;
        item.inConveyorBelt = true;
        return item;
    }

    ArrowSlotInConveyorBelt& Slot(const char* name) const {
        ArrowSlotInConveyorBelt* slot = slots->Slot(name);
        EXPECT_NE(slot, nullptr) << name;
        return *slot;
    }

    Testing::KitchenWorld kitchen;
    // Belongs to the world and stays null until Launch.
    ConveyorSlotRegistry* slots = nullptr;
};

// With no packer hired, nothing takes the burger off at the earlier junctions, so it reaches the
// dining one. Ten seconds is more than the trip takes, so still being there shows that it holds.
TEST_F(ConveyorRestaurantTest, AnUnpackedItemRunsFromTheDropOffToTheDiningJunctionAndHoldsThere) {
    Launch();
    ASSERT_NE(slots, nullptr);
    FoodMoverInConveyorBelt& item = Land(Slot("DropOff"));
    kitchen.world->Advance(10.0f);
    EXPECT_EQ(item.arrowSlotInConveyor.Get(), &Slot("DiningJunction"));
    EXPECT_EQ(item.food->foodInWhichAreaIndex, ArrowSlotInConveyorBelt::DiningArea);
    EXPECT_NE(FiveFoodOnConveyourBeltDetector::Instance(), nullptr);
}

// An item on the main belt still counts for every delivery it can reach:
// before the drone junction it covers a drone order, between the junctions a
// drive-thru order, past the drive-thru junction only dining.
TEST_F(ConveyorRestaurantTest, AnItemOnEachStretchOfTheMainBeltCoversTheOrdersItCanStillReach) {
    Launch();
    ASSERT_NE(slots, nullptr);
    // One row per stretch: its slots in running order, the area index they share, and how many
    // orders of each kind are open. A row needs at least two slots, because the burger steps from
    // the first to the second.
    struct Stretch {
        std::vector<const char*> slots;
        std::int32_t area;
        std::int32_t drone, driveThru, dining;
    };
    const Stretch stretches[] = {
        {{"DropOff", "Main1", "Main2", "Main3", "Main4", "Main5"}, ArrowSlotInConveyorBelt::DroneArea, 1, 0, 0},
        {{"Main7", "Main8", "Main9"}, ArrowSlotInConveyorBelt::DriveThruArea, 0, 1, 0},
        {{"Main11", "Main12", "Main13"}, ArrowSlotInConveyorBelt::DiningArea, 0, 0, 1},
    };
    FoodProductionMachine& machine = kitchen.Machine(FoodType::Burger);
    Testing::OrdersDouble& orders = kitchen.world->CreateGameObject("Orders").AddComponent<Testing::OrdersDouble>();
    // From here the counts set on the double are the orders the machine sees.
    orders.ServeAs(machine);
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.slots.front());
        for (const char* name : stretch.slots) EXPECT_EQ(Slot(name).slotAreaIndex, stretch.area) << name;
        // Just one of the three counts is 1 in each row. A burger credited to the wrong area would
        // therefore leave the required count at 1 instead of bringing it to 0.
        orders.drone = stretch.drone;
        orders.driveThru = stretch.driveThru;
        orders.dining = stretch.dining;
        EXPECT_EQ(machine.GetRequiredItemsCount(), 1) << "nothing made yet";

        // A made burger (it registers itself) steps from the stretch's first slot to its second.
        FoodMoverInConveyorBelt& item = Land(Slot(stretch.slots[0]));
        ArrowSlotInConveyorBelt& next = Slot(stretch.slots[1]);
        // Stops in the very frame the burger changes slot, so the checks see it on this stretch
        // and not further along. The cap of 600 frames keeps a stuck burger from hanging the test.
        for (int frame = 0; frame < 600 && item.arrowSlotInConveyor.Get() != &next; ++frame) kitchen.world->StepFrame();
        ASSERT_EQ(item.arrowSlotInConveyor.Get(), &next);
        EXPECT_EQ(item.food->foodInWhichAreaIndex, stretch.area);
        EXPECT_EQ(machine.GetRequiredItemsCount(), 0) << "the burger on its way covers the order";
        // Destroys the burger, frees its slot by hand and steps a frame, so that the next row
        // starts with nothing made and again expects 1 required item.
        kitchen.world->Destroy(item.gameObject());
        next.foodInThisSlot = nullptr;
        kitchen.world->StepFrame();
    }
}

TEST_F(ConveyorRestaurantTest, AFullBeltStartsTheDroneTutorial) {
    Launch();
    ASSERT_NE(FTUEManager::Instance(), nullptr);
    auto& watched = FiveFoodOnConveyourBeltDetector::Instance()->arrowSlotInConveyorBelts;
    // With ten slots the loop fills indexes 0 to 8 and leaves index 9 free. Writing k + 1 < size
    // avoids size() - 1, which would wrap around on an empty list.
    ASSERT_EQ(watched.size(), 10u);
    // All but the last watched slot hold an item; the last one's arrival fills the belt.
    for (std::size_t k = 0; k + 1 < watched.size(); ++k) watched[k]->foodInThisSlot = Burger().gameObject();
    // Enough for the area and its first drone: a tutorial the cash cannot pay for declines its start.
    ASSERT_NE(EconomyManager::Instance(), nullptr);
    EconomyManager::Instance()->SetCashCount(1.0e7);
    // Created after the setup, so the count below is about the last burger's arrival.
    Engine::Testing::LogCapture log;
    // This burger has to travel to the last watched slot by itself within the second. The belt
    // then stays full, yet the start may be logged just once.
    Land(Slot("Main4"));
    kitchen.world->Advance(1.0f);
    EXPECT_FALSE(watched.back()->IsFree());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Drone Delivery FTUE Started!"), 1u);
}

TEST_F(ConveyorRestaurantTest, APackedItemDroppedAtEachPackerRunsToTheEndOfItsLine) {
    Launch();
    ASSERT_NE(slots, nullptr);
    // A null end means that no final slot is checked for that line.
    struct Case {
        const char* dropPoint;
        const char* end;
        std::int32_t area;
    };
    Engine::Testing::LogCapture log;
    FoodMoverInConveyorBelt* dining = nullptr;
    // The dining line's end is the ring's loading slot, so no end is checked there.
    for (const Case c : {Case{"DriveThruDropPoint", "DriveThruEnd", ArrowSlotInConveyorBelt::DriveThruArea},
                         Case{"DroneDropPoint", nullptr, ArrowSlotInConveyorBelt::DroneArea},
                         Case{"DiningDropPoint", nullptr, ArrowSlotInConveyorBelt::DiningArea}}) {
        // Drop points are plain transforms looked up with Anchor, not arrow slots, so Land cannot
        // be used for them.
        Engine::Transform* drop = slots->Anchor(c.dropPoint);
        ASSERT_NE(drop, nullptr) << c.dropPoint;
        FoodMoverInConveyorBelt& item = Burger();
        item.transform().SetParent(drop, false);
        item.transform().SetLocalPosition({});
        item.transform().SetLocalRotation(Engine::Quaternion::identity());
        // Sends the burger down its line from where it stands, so it must already be placed on the
        // drop point.
        item.FoodPackedReadyToMove();
        // Kept for the ring check after the loop, when the item has had time to be picked up.
        if (c.area == ArrowSlotInConveyorBelt::DiningArea) dining = &item;
        kitchen.world->Advance(2.0f);
        EXPECT_EQ(item.food->foodInWhichAreaIndex, c.area) << c.dropPoint;
        if (c.end) {
            EXPECT_EQ(item.arrowSlotInConveyor.Get(), &Slot(c.end)) << c.dropPoint;
        }
    }
    // The drone line ends on the pile on the drone table; no drone waits there.
    FoodStack* pile = DroneDeliveryManager::Instance()->currentFoodStack.Get();
    ASSERT_NE(pile, nullptr);
    // Only the drone case feeds this pile, hence a single item and a single warning.
    EXPECT_EQ(pile->foodInThisStack.size(), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "stays on the pile"), 1u);
    // Compared by address: the managers must point at the registry's own slots.
    EXPECT_EQ(DriveThruManager::Instance()->lastDrivethruDeliverySlot.Get(), &Slot("DriveThruEnd"));
    EXPECT_EQ(DroneDeliveryManager::Instance()->finalArrowSlot.Get(), &Slot("DroneEnd"));

    // Within a lap of the ring a carousel slot has taken the dining item.
    ASSERT_EQ(DiningAreaSplineFoodPath::Instance()->lastArrowSlot.Get(), &Slot("DiningEnd"));
    kitchen.world->Advance(30.0f);
    EXPECT_TRUE(Slot("DiningEnd").IsFree());
    ASSERT_NE(dining->diningAreaFoodSlot.Get(), nullptr);
    EXPECT_EQ(dining->diningAreaFoodSlot->foodInThisSlot.Get(), &dining->gameObject());
}

TEST_F(ConveyorRestaurantTest, AHiredDiningPackerPacksTheItemAndTheRingTakesIt) {
    // Set before Launch, so the restaurant starts with the packer already hired.
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    Launch();
    ASSERT_NE(slots, nullptr);
    FoodMoverInConveyorBelt& item = Land(Slot("DropOff"));
    // Forty seconds cover the belt trip, the packing and the move onto the ring. The free junction
    // below shows that the item went on instead of holding there.
    kitchen.world->Advance(40.0f);
    EXPECT_TRUE(item.packed);
    ASSERT_NE(item.diningAreaFoodSlot.Get(), nullptr) << "the packed item rides the ring";
    EXPECT_EQ(item.diningAreaFoodSlot->foodInThisSlot.Get(), &item.gameObject());
    EXPECT_TRUE(Slot("DiningJunction").IsFree());
}

TEST_F(ConveyorRestaurantTest, ItemsADroneWaitsForGoToItsPackerAndOntoItsPileThoughADiningPackerIsFree) {
    // The free dining packer is the wrong choice on offer: both burgers must still go to the
    // drone's packer.
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    kitchen.state.packingAreaDatas.dronePackingWorkersHiredCount = 2;
    Launch();
    ASSERT_NE(slots, nullptr);
    DroneDeliveryManager& drones = *DroneDeliveryManager::Instance();
    Engine::GameObject& droneObject = kitchen.world->CreateGameObject("Drone");
    DroneMover& drone = droneObject.AddComponent<DroneMover>();
    Order order;
    order.orderID = "drone";
    // A single order line for two burgers, matching the two that are landed below.
    order.foodOrders.push_back({FoodType::Burger, 2});
    drone.thisCustomersFoodOrder = std::make_shared<Order>(order);
    // The drone and its order are in place before any food lands; without a waiting drone, a
    // packed item just stays on the pile.
    drones.currentDrone = drone;
    drones.SetCurrentOrderCopy(order);

    Land(Slot("DropOff"));
    // Gives the first burger time to leave the drop-off slot before the second Land overwrites
    // what that slot holds.
    kitchen.world->Advance(1.0f);
    Land(Slot("DropOff"));
    kitchen.world->Advance(40.0f);
    EXPECT_EQ(drone.receivedCount(), 2);
    EXPECT_TRUE(drone.busyInDelivery) << "the full pile sent the drone off with it";
    EXPECT_EQ(drones.currentOrderCopy(), nullptr) << "the packers counted both lines down and the drone left";
    EXPECT_FALSE(drones.currentFoodStack) << "the drone carries the pile";
    EXPECT_GT(drone.elapsedTime, 0.0f) << "still away on its delivery";
}

}  // namespace
}  // namespace Game
