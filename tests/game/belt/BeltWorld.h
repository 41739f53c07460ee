/*
 * Supplies belt tests with a running world and with builders for slots, items, packing tables and
 * orders. The constructor creates the shared services and steps a frame, after which a test lays
 * slots, sets up orders and workers, lands items and advances the world itself. Slots and items
 * are tied by links in both directions, which Land writes together. Items reach the orders through
 * the same two managers that DriveThruWants and DroneWants fill.
 */
#pragma once
// A small conveyor built by hand: the scene registry, the production
// registry, the drive-thru and drone managers, slots laid out in lines and
// food items with their movers; packing tables whose workers stand still
// (their components disabled), so the tests set their state.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestWorld.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/rest/CharacterSleepManager.h"

#include <string>
#include <vector>

namespace Game::Testing {

// The world owns the objects created here. The pointers and references handed out are plain views
// into it, so they must not outlive this fixture or the destruction of their object.
class BeltWorld {
public:
    // Slots go on the layer that the constructor also writes to the globals, while items use a
    // different one, so a search limited to the slot layer does not meet items.
    static constexpr int BeltLayer = 12;
    static constexpr int FoodLayer = 10;
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    BeltWorld() {
        world.Build([&] {
            Engine::GameObject& services = world.CreateGameObject("Services");
            globals = &services.AddComponent<GlobalVariablesContainer>();
            globals->arrowsInBeltLayer = BeltLayer;
            registry = &services.AddComponent<FoodProductionManager>();
            driveThru = &services.AddComponent<DriveThruManager>();
            drones = &services.AddComponent<DroneDeliveryManager>();
        });
        // Lets the services start before slots or items are built on top of them.
        world.StepFrame();
    }

    // `count` slots from `start`, `spacing` apart along the yaw, each facing the next.
    std::vector<ArrowSlotInConveyorBelt*> Line(Engine::Vector3 start, float yaw, int count, float spacing = 1.0f,
                                               std::int32_t area = ArrowSlotInConveyorBelt::DiningArea) {
        std::vector<ArrowSlotInConveyorBelt*> slots;
        const Engine::Quaternion rotation = Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
        world.Build([&] {
            for (int i = 0; i < count; ++i) {
                Engine::GameObject& object = world.CreateGameObject("Slot" + std::to_string(slotCount_++));
                object.SetLayer(BeltLayer);
                // Yaw 0 runs along z: three slots from {0, 1, 0} with spacing 1 stand at z 0, 1
                // and 2. Sharing one rotation makes them a straight line.
                object.transform().SetPosition(start + rotation * Engine::Vector3::forward() * (spacing * i));
                object.transform().SetRotation(rotation);
                object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.8f, 0.2f, 0.8f});
                auto& slot = object.AddComponent<ArrowSlotInConveyorBelt>();
                // The whole line gets one area; a test that needs a change of area overwrites
                // single slots afterwards.
                slot.slotAreaIndex = area;
                slots.push_back(&slot);
            }
        });
        return slots;
    }

    // Builds an item that is not on a belt yet: no slot is linked and the belt flag is not set.
    // Land does that part.
    FoodMoverInConveyorBelt& Item(FoodType type = FoodType::Burger) {
        FoodMoverInConveyorBelt* mover = nullptr;
        world.Build([&] {
            Engine::GameObject& object = world.CreateGameObject("Item" + std::to_string(itemCount_++));
            object.SetLayer(FoodLayer);
            // The tag is the same whatever food type is passed, so a test that depends on tags
            // must set its own.
            object.SetTag("Burger");
            object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.3f, 0.2f, 0.3f});
            auto& food = object.AddComponent<Food>();
            food.foodType = type;
            food.driveThruManager = Engine::Ref<IDriveThruOrderWindow>(driveThru);
            food.droneDeliveryManager = Engine::Ref<IDroneOrderWindow>(drones);
            // The point where the next item of a pile is placed, 0.4 above this item's origin.
            Engine::GameObject& top = world.CreateGameObject("StackTop", &object.transform());
            top.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
            food.stackTopPoint = top.transform();
            mover = &object.AddComponent<FoodMoverInConveyorBelt>();
        });
        // Build has run its callback by the time it returns, so the pointer is set here.
        return *mover;
    }

    // Puts the item on the slot and lets it step, as a runner's landing does.
    FoodMoverInConveyorBelt& Land(ArrowSlotInConveyorBelt& slot, FoodType type = FoodType::Burger) {
        FoodMoverInConveyorBelt& mover = Item(type);
        // The slot must be free: its link is overwritten without a check, and an item already
        // there would go on pointing at a slot that no longer points back.
        slot.foodInThisSlot = mover.gameObject();
        // Passing false keeps the local pose instead of the world pose, so the new item sits on
        // the slot's origin and faces the slot's way.
        mover.transform().SetParent(&slot.transform(), false);
        mover.arrowSlotInConveyor = slot;
        mover.inConveyorBelt = true;
        return mover;
    }

    // A table of free workers of a kind; the workers do nothing by themselves.
    PackagingWorkerTable& Table(PackagingWorker::WorkerType kind, int workers = 3) {
        PackagingWorkerTable* table = nullptr;
        world.Build([&] {
            Engine::GameObject& object = world.CreateGameObject("Table" + std::to_string(tableCount_++));
            table = &object.AddComponent<PackagingWorkerTable>();
            // Disabled so that no packing logic changes the state that a test has written; the
            // same goes for the workers and their sleep managers below.
            table->SetEnabled(false);
            table->tableType = kind;
            for (int i = 0; i < workers; ++i) {
                Engine::GameObject& body = world.CreateGameObject("Worker" + std::to_string(i), &object.transform());
                auto& worker = body.AddComponent<PackagingWorker>();
                worker.SetEnabled(false);
                worker.workerType = kind;
                auto& sleep = body.AddComponent<CharacterSleepManager>();
                sleep.SetEnabled(false);
                // Tests put a worker to sleep through this link, so it must be set even though the
                // component is disabled.
                worker.characterSleepManager = sleep;
                table->packagingWorkers.emplace_back(worker);
            }
        });
        return *table;
    }

    // An index past the last worker throws std::out_of_range instead of reading beyond the list.
    static PackagingWorker& Worker(PackagingWorkerTable& table, std::size_t index) {
        return *table.packagingWorkers.at(index);
    }

    // Returns a separate order with a single line on every call, so counting down one copy leaves
    // others untouched.
    static Order OrderOf(FoodType type, std::int32_t count) {
        Order order;
        order.orderID = "test";
        order.foodOrders.push_back({type, count});
        return order;
    }

    // A car at the window with this order copy.
    void DriveThruWants(FoodType type, std::int32_t count) {
        world.Build([&] { driveThru->currentCarInDriveThru = world.CreateGameObject("Car").AddComponent<CarMover>(); });
        driveThru->SetCurrentOrderCopy(OrderOf(type, count));
    }
    // A drone at the table with this order, and the same as the packers' copy.
    DroneMover& DroneWants(FoodType type, std::int32_t count) {
        DroneMover* drone = nullptr;
        world.Build([&] { drone = &world.CreateGameObject("Drone").AddComponent<DroneMover>(); });
        // The drone's order and the manager's copy are two objects with equal contents, so
        // deliveries and packing can be counted apart.
        drone->thisCustomersFoodOrder = std::make_shared<Order>(OrderOf(type, count));
        drones->currentDrone = drone;
        drones->SetCurrentOrderCopy(OrderOf(type, count));
        return *drone;
    }

    // Simulated seconds, which move only when the world is stepped.
    double now() const { return world.time().time(); }

    Engine::Testing::TestWorld world;
    GlobalVariablesContainer* globals = nullptr;
    FoodProductionManager* registry = nullptr;
    DriveThruManager* driveThru = nullptr;
    DroneDeliveryManager* drones = nullptr;

private:
    // These run on across calls, so a second line, item or table in one world gets a new name.
    int slotCount_ = 0;
    int itemCount_ = 0;
    int tableCount_ = 0;
};

}  // namespace Game::Testing
