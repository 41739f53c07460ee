/*
 * Sets up a small packing scene for tests and gives them direct handles on its parts. The
 * constructor fills a save state, which a test may change before Build hands it to the save
 * component. Build then creates the slots, managers and tables and links the tables to the area
 * and the junction. After that a test puts food on the junction with ItemOnJunction and steps the
 * world, often through RunUntil. The raw pointers are null until Build runs, and the world owns
 * what they point to, so neither they nor the packer accessors may be used before Build or after
 * the world is reset.
 */
#pragma once
// A small packing corner without the restaurant: one junction slot, the
// packers' outlets and the slot after a drop point, dining tables of three
// packers, a drive-thru and a drone table, their area managers (hidden), the
// drive-thru and drone managers, a wallet and a save of the test's choosing.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {

// Meant for one Build per instance: a second call would add another corner to the same world and
// point the members at the new objects, leaving the old ones running beside them.
class PackingWorld {
public:
    using Kind = PackagingWorker::WorkerType;
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    PackingWorld() {
        PackingAreaDatas& packing = state.packingAreaDatas;
        packing.speedUpgradeDatas.baseValue = 2.5;
        packing.speedUpgradeDatas.toIncreaseValue = 0.03;
        packing.speedUpgradeDatas.level = 1;
        packing.earningDatas.baseValue = 1.0;
        packing.earningDatas.toIncreaseValue = 6.0;
        packing.earningDatas.level = 1;
        packing.downtimeUpgradeDatas.baseValue = 15.0;
        // Three matches the packers that Table() makes for one table. The count does not follow
        // Build's argument: Build(2) makes six dining packers while the save still says three, so
        // a test that needs another number sets it before Build.
        packing.diningPackingWorkersHiredCount = 3;
        packing.driveThruPackingWorkersHiredCount = 3;
        packing.dronePackingWorkersHiredCount = 3;
        for (ManagerDatas* manager : {&state.managers.diningManagerDatas, &state.managers.driveThruManagerDatas,
                                      &state.managers.droneManagerDatas}) {
            manager->currentLevel = 0;  // not hired: the managers stay hidden
            manager->maxLevel = 5;
            manager->multipliers = {1.5f, 2.0f};
        }
    }

    // Members are destroyed in reverse order of declaration, which would take the state away
    // before the world. Resetting the world first lets the scene come down while the state and the
    // prefs still exist.
    ~PackingWorld() { world.reset(); }

    // Builds the corner; `diningTables` dining tables, one of each other kind.
    // Two frames: the area shows the hired packers, then they start.
    void Build(int diningTables = 1, const std::function<void()>& more = {}) {
        // Everything is created and linked inside this one callback, before the two frames below
        // are stepped, so no frame runs on a half-linked corner.
        world->Build([&] {
            // Runs ahead of the corner's own objects, so what it creates exists before the save
            // and the wallet do. The members set below, such as area and junction, are still null
            // inside it.
            if (more) more();
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, state);
            wallet = &world->CreateGameObject("Economy").AddComponent<EconomyManager>();
            driveThru = &world->CreateGameObject("DriveThru").AddComponent<DriveThruManager>();
            drones = &world->CreateGameObject("Drones").AddComponent<DroneDeliveryManager>();

            // The three slots come before the tables because Table() copies these pointers into
            // each packer as it makes it; made later, they would leave the packers with null
            // slots.
            junction = &Slot("Junction", {0.0f, 0.0f, 0.0f});
            junction->packJunction = true;
            diningOutlet = &Slot("DiningOutlet", {10.0f, 0.0f, 0.0f});
            afterDrop = &Slot("AfterDrop", {10.0f, 0.0f, 1.0f});
            driveThru->lastDrivethruDeliverySlot = Slot("DriveThruEnd", {20.0f, 0.0f, 0.0f});
            drones->finalArrowSlot = Slot("DroneEnd", {30.0f, 0.0f, 0.0f});

            Engine::GameObject& areaObject = world->CreateGameObject("PackingArea");
            area = &areaObject.AddComponent<PackingAreaDataManager>();
            area->diningPackagingManager = &Manager("DiningManager", ManagerTypes::DiningManager);
            area->driveThruManager = &Manager("DriveThruManager", ManagerTypes::DriveThruManager);
            area->droneDeliveryManager = &Manager("DroneManager", ManagerTypes::DroneManager);
            // The managers' registry shows the hired ones when the scene starts.
            managers = &areaObject.AddComponent<ManagersManager>();
            // The list is indexed by the manager's type, so it gets its full size before any entry
            // is written. Three entries are filled in the loop below; the rest keep their default
            // value.
            managers->managerCharacters.resize(ManagerTypesCount);
            for (ManagerCharacter* character : {area->diningPackagingManager.Get(), area->driveThruManager.Get(),
                                                area->droneDeliveryManager.Get()})
                managers->managerCharacters[static_cast<std::size_t>(character->managerType)] = character;
            // The loop number becomes the table's index, so it matches the table's place in the
            // area's list and the argument of DiningTable().
            for (int t = 0; t < diningTables; ++t) area->diningPackingTables.emplace_back(Table(Kind::DiningPackingWorker, t));
            area->driveThruPackingTables.emplace_back(Table(Kind::DriveThruPackingWorker, 0));
            area->dronePackingTables.emplace_back(Table(Kind::DronePackingWorker, 0));
            // The junction is linked to the first table of each kind. front() needs a table to be
            // there, so diningTables must be at least 1; with Build(2) the second dining table is
            // in the area's list but not linked here.
            junction->diningPackageWorkers = area->diningPackingTables.front();
            junction->driveThruPackageWorkers = area->driveThruPackingTables.front();
            junction->droneDeliveryPackageWorkers = area->dronePackingTables.front();
        });
        world->StepFrames(2);
    }

    // Only a slot on the belt layer is found by an item's step ray; the
    // corner's slots are off it, so an item at the junction stays there
    // until a test lays a slot ahead of it.
    ArrowSlotInConveyorBelt& Slot(const std::string& name, Engine::Vector3 at, bool onBeltLayer = false) {
        // Public so that a test can lay more slots after Build, for example one on layer 0 ahead
        // of the junction to let an item move on.
        Engine::GameObject& object = world->CreateGameObject(name);
        object.transform().SetPosition(at);
        object.SetLayer(onBeltLayer ? 0 : 5);
        object.AddComponent<Engine::BoxCollider>(Engine::Vector3{}, Engine::Vector3{0.5f, 0.5f, 0.5f});
        return object.AddComponent<ArrowSlotInConveyorBelt>();
    }

    // The type has to be set before returning, since Build uses it as the index into the managers'
    // list.
    ManagerCharacter& Manager(const std::string& name, ManagerTypes kind) {
        Engine::GameObject& object = world->CreateGameObject(name);
        auto& manager = object.AddComponent<ManagerCharacter>();
        manager.managerType = kind;
        object.SetActive(false);
        return manager;
    }

    // Makes a table with three packers under it, all switched off, and leaves it to the area to
    // show the hired ones. It reads junction, diningOutlet and afterDrop, so those must be set
    // first.
    PackagingWorkerTable& Table(Kind kind, int index) {
        Engine::GameObject& object =
            world->CreateGameObject("Table" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(index));
        object.SetActive(false);
        auto& table = object.AddComponent<PackagingWorkerTable>();
        table.tableType = kind;
        table.thisTableIndex = index;
        table.table = object.transform();
        for (int w = 0; w < 3; ++w) {
            Engine::GameObject& workerObject =
                world->CreateGameObject("Packer" + std::to_string(w), &object.transform());
            // Hidden before its components are added, so a packer has no active moment before the
            // area shows it.
            workerObject.SetActive(false);
            auto& worker = workerObject.AddComponent<PackagingWorker>();
            worker.workerType = kind;
            worker.foodArrowJunctionSlot = junction;
            worker.packingPosInTable = world->CreateGameObject("PackPos", &workerObject.transform()).transform();
            worker.foodPickupAndDropPointInConveyorBelt =
                world->CreateGameObject("DropPoint", &workerObject.transform()).transform();
            // Only dining packers carry an outlet and a following slot of their own. For the other
            // two kinds Build sets the end slot on the drive-thru and drone managers instead.
            if (kind == Kind::DiningPackingWorker) {
                worker.diningAreaLastArrowSlot = diningOutlet;
                worker.nextSlotsWhenDropped = {afterDrop};
            }
            auto& sleep = workerObject.AddComponent<CharacterSleepManager>();
            sleep.workerType = CharacterSleepManager::WorkerType::diningPackingWorker;
            worker.characterSleepManager = sleep;
            worker.charactersIdleAnimationManager = workerObject.AddComponent<CharactersIdleAnimationManager>();
            table.packagingWorkers.emplace_back(worker);
        }
        return table;
    }

    // An unpacked item standing on the junction, waiting for a packer.
    Food& ItemOnJunction(FoodType type = FoodType::Burger, float packClipLength = 1.0f) {
        // Needs Build first, as it uses the junction and both order windows. The counter gives
        // each item its own name: Item0, Item1 and so on.
        Engine::GameObject& item = world->CreateGameObject("Item" + std::to_string(items++));
        auto& food = item.AddComponent<Food>();
        food.foodType = type;
        // The food knows the managers only through their order-window interfaces, so each pointer
        // is converted to that base before it is wrapped.
        food.driveThruManager = Engine::Ref<IDriveThruOrderWindow>(static_cast<IDriveThruOrderWindow*>(driveThru));
        food.droneDeliveryManager = Engine::Ref<IDroneOrderWindow>(static_cast<IDroneOrderWindow*>(drones));
        food.fullFoodMesh = world->CreateGameObject("Dish", &item.transform());
        food.lid = world->CreateGameObject("Lid", &item.transform()).transform();
        // The lid, the box and the packing object start hidden and only the dish shows, which is
        // how an item looks before it is packed.
        food.lid->gameObject().SetActive(false);
        food.box = world->CreateGameObject("Box", &item.transform());
        food.box->SetActive(false);
        Engine::GameObject& pack = world->CreateGameObject("Packing", &item.transform());
        pack.SetActive(false);
        // A hand-made controller stands in for a real packing animation: a looping idle state and
        // a pack state whose length the test picks through packClipLength.
        Engine::AnimatorController controller;
        Engine::AnimatorParameter speed;
        speed.name = "PackSpeed";
        speed.defaultFloat = 1.0f;
        controller.parameters.push_back(speed);
        Engine::AnimatorState idle;
        idle.name = "Idle";
        idle.loop = true;
        Engine::AnimatorState packing;
        // Taken from the food's own constant, so the state keeps the name the food uses if that
        // constant changes.
        packing.name = Food::PackState;
        packing.clipLength = packClipLength;
        packing.speedParameter = "PackSpeed";
        Engine::AnimationEvent done;
        // The time is a fraction of the clip, so the event stays at the end whatever the length:
        // with a clip of 1 second and the default speed of 1 it comes after one second.
        done.normalizedTime = 1.0f;
        done.functionName = "PackingComplete";
        packing.events.push_back(done);
        controller.states = {idle, packing};
        controller.defaultState = "Idle";
        food.packAnim = pack.AddComponent<Engine::Animator>(controller);
        auto& mover = item.AddComponent<FoodMoverInConveyorBelt>();
        // Passing false keeps the item's local pose instead of its world pose, so it takes its
        // place relative to the slot.
        item.transform().SetParent(&junction->transform(), false);
        // Slot and mover must name each other, or one would think the item is on the belt and the
        // other not. The slot has room for one item: a second call replaces this entry while the
        // earlier item's mover still names the junction.
        junction->foodInThisSlot = item;
        mover.arrowSlotInConveyor = junction;
        mover.inConveyorBelt = true;
        return food;
    }

    // The index is not range-checked here or in the accessors below; it must be under the number
    // of tables built, or from 0 to 2 for a packer.
    PackagingWorkerTable& DiningTable(int index = 0) const {
        return *area->diningPackingTables[static_cast<std::size_t>(index)];
    }
    // The packer comes first and the table second: Dining(2, 1) is the third packer of the second
    // table.
    PackagingWorker& Dining(int index = 0, int table = 0) const {
        return *DiningTable(table).packagingWorkers[static_cast<std::size_t>(index)];
    }
    PackagingWorker& DriveThruPacker(int index = 0) const {
        return *area->driveThruPackingTables.front()->packagingWorkers[static_cast<std::size_t>(index)];
    }
    PackagingWorker& DronePacker(int index = 0) const {
        return *area->dronePackingTables.front()->packagingWorkers[static_cast<std::size_t>(index)];
    }

    // Steps until the predicate holds, at most `limit` seconds; the seconds taken or -1.
    template <class Pred>
    double RunUntil(Pred pred, double limit = 30.0) {
        // The predicate is tested before each step, so one that already holds gives 0 and no frame
        // is run. It is tested once more after the limit, so a change made by the last frame still
        // counts. Since 0 is a success, callers should compare the result with -1 or check that it
        // is not negative.
        const double start = now();
        while (now() - start < limit) {
            if (pred()) return now() - start;
            world->StepFrame();
        }
        return pred() ? now() - start : -1.0;
    }
    // Unscaled time, so a test that slows or speeds up the game clock does not stretch RunUntil's
    // limit.
    double now() const { return world->time().unscaledTime(); }

    // Declared ahead of the world so that it outlives it; the save component is given a reference
    // to this object.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas state;
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    DriveThruManager* driveThru = nullptr;
    DroneDeliveryManager* drones = nullptr;
    PackingAreaDataManager* area = nullptr;
    ManagersManager* managers = nullptr;
    ArrowSlotInConveyorBelt* junction = nullptr;
    ArrowSlotInConveyorBelt* diningOutlet = nullptr;
    ArrowSlotInConveyorBelt* afterDrop = nullptr;
    int items = 0;
};

}  // namespace Game::Testing
