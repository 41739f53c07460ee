/*
 * Builds a drive-thru scene in code and hands its parts to the tests as plain public pointers. The
 * constructor creates them in one Build call, with the save, wallet, orders and delivery manager
 * ahead of the lane, panel and worker, since later parts are wired to earlier ones; it then steps
 * one frame. A test usually calls UntilOrdered, fixes the lines with SetWaitingOrder and goes on
 * through the manager. The objects belong to the world, so the pointers are good only as long as
 * it lives.
 */
#pragma once
// A small drive-thru: a save, wallet and order manager, a six-stop lane on a
// straight road, the car spawner with its car template (two bodies), the
// window worker with the end slot of the drive-thru line, the window bubble
// and the drive-thru tab with its card templates.
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/CarModel.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/IMachineLoads.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/CarQueueSlot.h"
#include "game/customers/drivethru/CarsQueueManager.h"
#include "game/customers/drivethru/DriveThruCarSpawner.h"
#include "game/customers/drivethru/DriveThruDeliveryWorker.h"
#include "game/customers/drivethru/DriveThruInDeliveryOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/rest/CharactersIdleAnimationManager.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/OrderCardTemplates.h"

#include <map>
#include <memory>
#include <vector>

namespace Game::DriveThruTesting {

// Length of one step, for tests that stop a few frames before or after a deadline.
inline constexpr float DriveThruFrame = Engine::Testing::TestWorld::FrameSeconds;

// The production registry as order building and the accept see it.
class DriveThruMachineLoads : public Engine::Component, public IMachineLoads {
public:
    // A member and not a temporary, because the getter returns a reference to it. Tests can change
    // the list to change what is on offer.
    std::vector<FoodType> foods{FoodType::Burger, FoodType::Fries};
    int refreshes = 0;
    // The drive-thru demand of burgers at each refresh.
    std::vector<std::int32_t> burgerDemandAtRefresh;

    // Empty unless a test fills it, so no drinks are on offer by default.
    std::vector<FoodType> drinks;

    const std::vector<FoodType>& AvailableFoodTypes() const override { return foods; }
    const std::vector<FoodType>& AvailableDrinkTypes() const override { return drinks; }
    // The types asked for get a load of 0, meaning a machine with nothing queued, and the rest
    // keep NoMachineLoad. Asked for burgers and fries, the table has two zeros. The enum value
    // serves as the index.
    MachineLoadTable GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& types) const override {
        MachineLoadTable loads;
        loads.fill(NoMachineLoad);
        for (FoodType type : types) loads[static_cast<std::size_t>(type)] = 0;
        return loads;
    }
    // Notes the burger demand at the moment of the call, which lets a test tell whether an order
    // was added before or after the refresh. Without an order manager the refresh is counted but
    // no demand is logged.
    void UpdateAllMachinesOrderUI() override {
        ++refreshes;
        if (OrdersManger* orders = OrdersManger::Instance()) burgerDemandAtRefresh.push_back(orders->GetDriveThruOrdersCount(0));
    }
};

// The lines come first here, unlike in Order itself, so that the id can be left out where a test
// does not care about it.
inline Order MakeOrder(std::vector<FoodOrder> lines, std::string id = "1:2:3") { return Order{std::move(id), std::move(lines)}; }

// The wallet and the completed card hold lambdas that capture this, so an instance has to stay at
// its address. The unique_ptr members rule out copying, and the declared destructor keeps a move
// from being generated.
class DriveThruWorld {
public:
    static constexpr float LaneLength = 60.0f;
    static constexpr std::size_t SlotCount = 6;

    // Pass false for a lane whose spawner stays inactive until the test switches it on, and a
    // changed save to start from other cash or upgrade levels.
    explicit DriveThruWorld(bool spawnerActive = true, AllSaveDatas starting = Starting()) {
        world->Build([&] {
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, starting);
            Engine::GameObject& economy = world->CreateGameObject("Economy");
            wallet = &economy.AddComponent<EconomyManager>();
            // Reads the flag at the time of the call, so a test can flip doubleEarning after
            // construction.
            wallet->twoXEarningActive = [this] { return doubleEarning; };
            economy.AddComponent<ValuesCalculator>();
            messages = std::make_unique<TestSupport::FloatingMessages>(*world);

            Engine::GameObject& ordersObject = world->CreateGameObject("Orders");
            loads = &ordersObject.AddComponent<DriveThruMachineLoads>();
            orders = &ordersObject.AddComponent<OrdersManger>();
            orders->foodProductionManager = loads;
            // The marks start hidden, and the order of the names matters: they are assigned by
            // index just below.
            for (const char* name : {"OrdersExcMark", "DroneExcMark", "DriveThruExcMark"}) {
                Engine::GameObject& mark = world->CreateGameObject(name);
                mark.SetActive(false);
                marks.push_back(&mark);
            }
            orders->orderExcMark = marks[0];
            orders->droneExcMark = marks[1];
            orders->driveThruExcMark = marks[2];

            Engine::GameObject& delivery = world->CreateGameObject("Delivery");
            manager = &delivery.AddComponent<DriveThruManager>();
            // One slot shared by two parts: the manager knows it as the last delivery slot, and
            // BuildWorker gives it to the worker to collect from.
            endSlot = &world->CreateGameObject("DriveThruEnd").AddComponent<ArrowSlotInConveyorBelt>();
            manager->lastDrivethruDeliverySlot = endSlot;

            // BuildPanel needs the order manager and BuildWorker the end slot, so both come after
            // the objects made above.
            BuildLane(spawnerActive);
            BuildPanel();
            BuildWorker();
        });
        world->StepFrame();
    }
    // Takes the world down first. Left to the usual reverse order of members, pendingAd and
    // messages would be gone while objects that were built to use them still existed.
    ~DriveThruWorld() { world.reset(); }

    // Cash of 100 and both upgrades at level 1. At that level an item earns the base value of 3,
    // so an order of three items pays 9.
    static AllSaveDatas Starting() {
        AllSaveDatas save;
        save.economyDatas = {100.0, 0, 0};
        save.driveThruDatas.arrivalRateUpgradeDatas.baseValue = 20.0f;
        save.driveThruDatas.arrivalRateUpgradeDatas.toIncreaseValue = 0.25f;
        save.driveThruDatas.arrivalRateUpgradeDatas.level = 1;
        save.driveThruDatas.earningUpgradeDatas.baseValue = 3.0f;
        save.driveThruDatas.earningUpgradeDatas.toIncreaseValue = 6.0f;
        save.driveThruDatas.earningUpgradeDatas.level = 1;
        return save;
    }

    std::vector<CarMover*> Cars() const { return world->FindObjectsOfType<CarMover>(); }
    // An empty slot gives nullptr; an index of 6 or more throws, because of at().
    CarMover* CarInSlot(std::size_t index) const { return slots.at(index)->carMoverInThisSlot.Get(); }
    CarMover* CarAtWindow() const { return manager->currentCarInDriveThru.Get(); }

    // Gives the waiting order these lines (the car's, the waiting copy's).
    void SetWaitingOrder(std::vector<FoodOrder> lines) {
        // Needs a car at the window with its order still waiting, so call it after UntilOrdered
        // and before accepting or rejecting. The car and the manager hold separate copies and both
        // must change to stay in step. The lines are copied into the first and moved into the
        // second, so the two assignments cannot trade places.
        CarMover* car = CarAtWindow();
        car->thisCustomersFoodOrder->foodOrders = lines;
        manager->currentWaitingOrderCopy->foodOrders = std::move(lines);
    }
    // Steps until a car waits at the window with its order; false after `seconds`.
    bool UntilOrdered(float seconds = 30.0f) {
        // Looks before stepping, so an order that is already waiting costs no frames. The check
        // after the loop catches one that arrives on the very last step.
        for (float t = 0.0f; t < seconds; t += Engine::Testing::TestWorld::FrameSeconds) {
            if (manager->currentWaitingOrderCopy) return true;
            world->StepFrame();
        }
        return static_cast<bool>(manager->currentWaitingOrderCopy);
    }
    // The item lies in no slot and is held by nobody; the caller hands it to a car or puts it in
    // the end slot.
    Engine::GameObject& MakeItem(FoodType type) {
        Engine::GameObject& item = world->CreateGameObject("Item");
        item.AddComponent<Food>().foodType = type;
        return item;
    }
    // The cards shown now, by kind.
    template <class Card>
    std::vector<Card*> Shown() const {
        // Collects all matches and skips destroyed cards and those below an inactive parent. An
        // empty result can therefore mean a closed tab as well as no card.
        std::vector<Card*> found;
        for (const Engine::Ref<Engine::GameObject>& card : panel->instantiatedUIs)
            if (card && card->activeInHierarchy())
                if (Card* c = card->GetComponent<Card>()) found.push_back(c);
        return found;
    }
    // A live reference into the save: it changes as cars are served and rewards claimed, so copy a
    // record that has to outlast that.
    std::vector<CharacterOrders>& Records() { return save->allSaveDatas.driveThruOrder.completedOrders; }

    // Declared ahead of the world so that it outlives the save component built on it. Being in
    // memory, it leaves nothing behind for the next test.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::unique_ptr<TestSupport::FloatingMessages> messages;
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    // Stands for the double-earning state that the wallet asks for through its callback.
    bool doubleEarning = false;
    DriveThruMachineLoads* loads = nullptr;
    OrdersManger* orders = nullptr;
    std::vector<Engine::GameObject*> marks;
    DriveThruManager* manager = nullptr;
    ArrowSlotInConveyorBelt* endSlot = nullptr;
    Engine::SplinePath* path = nullptr;
    CarsQueueManager* queue = nullptr;
    // Kept in queue order, with the window slot at index 0.
    std::vector<CarQueueSlot*> slots;
    DriveThruCarSpawner* spawner = nullptr;
    DriveThruOrderUIManger* panel = nullptr;
    Engine::GameObject* uiParent = nullptr;
    Engine::GameObject* popUp = nullptr;
    CustomerOrderUIManager* bubble = nullptr;
    DriveThruDeliveryWorker* worker = nullptr;
    Engine::NavAgent* agent = nullptr;

private:
    void BuildLane(bool spawnerActive) {
        Engine::GameObject& lane = world->CreateGameObject("Lane");
        path = &lane.AddComponent<Engine::SplinePath>(std::vector<Engine::Vector3>{{0, 0, 0}, {LaneLength, 0, 0}}, false);
        queue = &lane.AddComponent<CarsQueueManager>();
        for (std::size_t i = 0; i < SlotCount; ++i) {
            auto& slot = world->CreateGameObject("Slot" + std::to_string(i)).AddComponent<CarQueueSlot>();
            // Slots run backwards from the window: index 0 sits at 0.7, index 1 at 0.6 and index 5
            // at 0.2. The first alone is marked final.
            slot.splinePointValue = 0.7f - 0.1f * static_cast<float>(i);
            slot.finalSlot = i == 0;
            queue->carQueueSlots.emplace_back(slot);
            slots.push_back(&slot);
        }
        // Nothing below an inactive holder is active in the hierarchy, so the templates take no
        // part in the scene themselves.
        Engine::GameObject& holder = world->CreateGameObject("Templates");
        holder.SetActive(false);
        Engine::GameObject& car = world->CreateGameObject("Car", &holder.transform());
        car.AddComponent<Engine::SplineFollower>();
        auto& mover = car.AddComponent<CarMover>();
        // Two bodies give the car a choice. They lie beside the car template, which refers to them
        // through carPrefabs, and are not its children.
        for (int b = 0; b < 2; ++b) {
            Engine::GameObject& body = world->CreateGameObject("Body" + std::to_string(b), &holder.transform());
            auto& model = body.AddComponent<CarModel>();
            model.carBody = world->CreateGameObject("Tilted", &body.transform()).transform();
            for (int w = 0; w < 2; ++w) {
                auto& wheel = world->CreateGameObject("Wheel", &body.transform()).AddComponent<WheelRotator>();
                // Wheels start disabled, so one found enabled was switched on by running code.
                wheel.SetEnabled(false);
                model.wheelRotators.emplace_back(wheel);
            }
            mover.carPrefabs.emplace_back(body);
        }
        Engine::GameObject& spawnerObject = world->CreateGameObject("Spawner");
        spawner = &spawnerObject.AddComponent<DriveThruCarSpawner>();
        spawner->carPrefab = car;
        spawner->driveThruSplinePath = path;
        spawner->carSpawnPoint = world->CreateGameObject("SpawnPoint").transform();
        // Left to the end, when the car template, path and spawn point are all in place.
        spawnerObject.SetActive(spawnerActive);
    }

    void BuildPanel() {
        Engine::GameObject& object = world->CreateGameObject("DriveThruPanel");
        panel = &object.AddComponent<DriveThruOrderUIManger>();
        // The order manager knows the panel by its channel interface, hence the cast before the
        // Ref is made.
        orders->driveThruOrderUIManger = Engine::Ref<IOrderChannelPanel>(static_cast<IOrderChannelPanel*>(panel));
        uiParent = &world->CreateGameObject("Cards");
        // The tab starts closed. A test that wants to see cards placed under this parent has to
        // activate it first.
        uiParent->SetActive(false);
        panel->uiParent = uiParent;
        popUp = &world->CreateGameObject("PopUp");
        popUp->SetActive(false);
        panel->orderPopUp = popUp;

        Engine::GameObject& holder = world->CreateGameObject("CardTemplates");
        holder.SetActive(false);
        // The same line template serves the three order cards and the window bubble, so a change
        // to it shows in all four.
        Engine::GameObject& line = TestSupport::OrderLineTemplate(*world, holder);

        // Labels and line parents are made as children of their card, so they belong to the
        // template as one tree.
        const auto label = [&](Engine::GameObject& card, const char* name) -> Engine::Text& {
            return world->CreateGameObject(name, &card.transform()).AddComponent<Engine::Text>();
        };
        const auto lines = [&](Engine::GameObject& card) -> Engine::GameObject& {
            return world->CreateGameObject("Lines", &card.transform());
        };
        Engine::GameObject& fresh = world->CreateGameObject("NewOrder", &holder.transform());
        auto& newCard = fresh.AddComponent<DriveThruNewOrderUIElementsContainer>();
        newCard.cashCountText = label(fresh, "Cash");
        newCard.foodUIsParent = lines(fresh);
        newCard.orderUIToInstantiate = line;
        panel->newOrderUI = fresh;

        Engine::GameObject& going = world->CreateGameObject("InDelivery", &holder.transform());
        auto& deliveryCard = going.AddComponent<DriveThruInDeliveryOrderUIElementsContainer>();
        deliveryCard.cashCountText = label(going, "Cash");
        deliveryCard.totalFoodDeliveredText = label(going, "Total");
        deliveryCard.porgressBar = world->CreateGameObject("Bar", &going.transform()).AddComponent<Engine::Image>();
        deliveryCard.foodUIsParent = lines(going);
        deliveryCard.orderUIToInstantiate = line;
        panel->inDeliveryUI = going;

        // The ad request is parked and not answered: the callback goes into pendingAd, and the
        // test later calls it with true or false. A second request replaces the first.
        auto& doneCard = TestSupport::CompletedCardTemplate<DriveThruOrderCompletedUIElementsContainer>(
            *world, holder, line, [this](std::function<void(bool)> answer) { pendingAd = std::move(answer); });
        panel->orderCompletedUI = doneCard.gameObject();
        panel->noCarsInWindowUI = world->CreateGameObject("NoCar", &holder.transform());

        Engine::GameObject& bubbleObject = world->CreateGameObject("WindowBubble");
        bubble = &bubbleObject.AddComponent<CustomerOrderUIManager>();
        Engine::GameObject& shown = world->CreateGameObject("Bubble", &bubbleObject.transform());
        // The bubble starts hidden, so finding it active means that something showed it.
        shown.SetActive(false);
        bubble->orderBubble = shown;
        bubble->customerOrderUIPrefab = line;
        panel->customerOrderUIManager = bubble;
    }

    void BuildWorker() {
        Engine::AnimatorController controller;
        // The parameters are found by name, so these strings have to match those used by the
        // worker, the idle manager and the tests.
        controller.parameters = {{"MoveThreshold", Engine::AnimatorParameterType::Float},
                                 {"FoodInHand", Engine::AnimatorParameterType::Bool},
                                 {"PickUpFood", Engine::AnimatorParameterType::Trigger},
                                 {"Idle 1", Engine::AnimatorParameterType::Bool},
                                 {"Idle 2", Engine::AnimatorParameterType::Bool},
                                 {"RandomIdleActivity 1", Engine::AnimatorParameterType::Trigger},
                                 {"RandomIdleActivity 2", Engine::AnimatorParameterType::Trigger}};
        Engine::AnimatorState idle;
        idle.name = "Idle";
        idle.loop = true;
        Engine::AnimatorState pick;
        pick.name = "PickUp";
        pick.clipLength = 0.6f;
        Engine::AnimationEvent grab;
        // Half way through a clip of 0.6 s puts the grab 0.3 s after the pick-up state starts. The
        // event's function name happens to equal the trigger's name, but the two are separate: the
        // trigger starts the clip and the event fires inside it.
        grab.normalizedTime = 0.5f;
        grab.functionName = "PickUpFood";
        pick.events.push_back(grab);
        controller.states = {idle, pick};
        Engine::AnimatorTransition toPick;
        toPick.fromState = "Idle";
        toPick.toState = "PickUp";
        toPick.conditions.push_back({"PickUpFood", Engine::AnimatorConditionMode::If});
        Engine::AnimatorTransition back;
        back.fromState = "PickUp";
        back.toState = "Idle";
        // Returns when the whole clip has played, so the event at 0.5 comes before the way back to
        // idle.
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        controller.transitions = {toPick, back};
        controller.defaultState = "Idle";

        const auto point = [&](const char* name, Engine::Vector3 at) -> Engine::Transform& {
            Engine::GameObject& object = world->CreateGameObject(name);
            object.transform().SetPosition(at);
            return object.transform();
        };
        Engine::GameObject& object = world->CreateGameObject("Worker");
        agent = &object.AddComponent<Engine::NavAgent>();
        auto& animator = object.AddComponent<Engine::Animator>(controller);
        auto& idleManager = object.AddComponent<CharactersIdleAnimationManager>();
        idleManager.animator = animator;
        worker = &object.AddComponent<DriveThruDeliveryWorker>();
        // All stations share x = 30 and differ in z. The end slot is at -4, pick-up at -3, drop at
        // -1 and delivery at -0.5, next to the road at 0, so a trip from pick-up to drop is 2
        // units long.
        worker->foodPickUpPoint = point("PickUp", {30, 0, -3});
        worker->foodDropPoint = point("Drop", {30, 0, -1});
        worker->deliveryPoint = point("Delivery", {30, 1, -0.5f});
        // A child of the worker, so an item parented to it travels along.
        worker->foodPositionInHand = world->CreateGameObject("Hand", &object.transform()).transform();
        worker->finalArrowSlotInConveyorBelt = endSlot;
        worker->navMeshAgent = agent;
        worker->animator = animator;
        worker->charactersIdleAnimationManager = idleManager;
        endSlot->transform().SetPosition({30, 1, -4});
    }

public:
    // Empty until the completed card asks for an ad; calling it before that throws, as with any
    // empty std::function.
    std::function<void(bool)> pendingAd;
};

}  // namespace Game::DriveThruTesting
