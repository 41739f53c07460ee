/*
 * Builds the customer side of the scene from one data record: managers, queues, ordering kiosks,
 * spawn and exit points, and the hidden template that customers come from. The managers are
 * created first and then filled step by step, so the later steps share their lists. Queue data is
 * checked before use, and a queue that fails is logged and left out while the rest goes on. The
 * last step joins the new managers to the kitchen's machines, so the kitchen and the global
 * variables object must already be in the world.
 */
#include "game/scene/CustomersSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/customers/AnimationDetector.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSkins.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/CustomerUpdater.h"
#include "game/customers/DrinkMachineQueue.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/customers/OrdersManger.h"
#include "game/kitchen/DrinkQueueStandIn.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/OrdersStandIn.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// One place in a queue. The flags go unchanged onto the slot component, and the validators below
// check some of them at the front of a queue.
struct QueueSlotData {
    std::vector<float> position;
    float yaw = 0.0f;
    bool finalSeatSlot = false;
    bool finalOrderMachineSlot = false;
    bool finalOutsideSlot = false;
    bool orderMachineSlot = false;
    bool drinkMachineSlot = false;
    bool finalDrinkMachineSlot = false;
    ENGINE_FIELDS(QueueSlotData, position, yaw, finalSeatSlot, finalOrderMachineSlot, finalOutsideSlot, orderMachineSlot,
                  drinkMachineSlot, finalDrinkMachineSlot)
};

// One body model. The size sets the renderer's bounds and counts only when it has three numbers;
// otherwise a box of 0.6 by 1.8 by 0.6 is used.
struct CustomerModelData {
    std::string name;
    bool fat = false;
    std::vector<float> size;
    ENGINE_FIELDS(CustomerModelData, name, fat, size)
};

// Values for the one customer template. The stack points and the hand are relative to the
// customer, and the single animator controller is given to every male and female model.
struct TemplateData {
    float speed = 3.5f;
    float acceleration = 8.0f;
    std::vector<float> colliderSize;
    std::string colliderTag;
    float seatQueueSlotWaitingTime = 180.0f;
    float waitingTimeForDrinkMachineSlot = 180.0f;
    std::int32_t vipFoodRequiredCount = 3;
    std::vector<std::vector<float>> stackPoints;
    std::vector<float> hand;
    std::vector<CustomerModelData> maleModels;
    std::vector<CustomerModelData> femaleModels;
    Engine::AnimatorController animator;
    ENGINE_FIELDS(TemplateData, speed, acceleration, colliderSize, colliderTag, seatQueueSlotWaitingTime,
                  waitingTimeForDrinkMachineSlot, vipFoodRequiredCount, stackPoints, hand, maleModels, femaleModels,
                  animator)
};

// In each list the front of the queue comes first. The position of a drink queue in its list
// decides which drink machine it serves, counted from Soda.
struct QueuesData {
    std::vector<QueueSlotData> outsideQueueArrowSlots;
    std::vector<QueueSlotData> seatQueueArrowSlots;
    std::vector<std::vector<QueueSlotData>> drinkMachineQueues;
    QueueSlotData ftueVipQueueSlot;
    std::vector<float> firstWaitingSlotPosFTUE;
    std::vector<float> secondWaitingSlotPosFTUE;
    ENGINE_FIELDS(QueuesData, outsideQueueArrowSlots, seatQueueArrowSlots, drinkMachineQueues, ftueVipQueueSlot,
                  firstWaitingSlotPosFTUE, secondWaitingSlotPosFTUE)
};

// The queue places are in world space like the kiosk itself, so moving or turning a kiosk in the
// data does not take its queue along.
struct KioskData {
    std::vector<float> position;
    float yaw = 0.0f;
    std::vector<QueueSlotData> queue;
    ENGINE_FIELDS(KioskData, position, yaw, queue)
};

// Prices, sprites and the camera focus are shared by all kiosks; only position, yaw and queue
// belong to a single machine.
struct KiosksData {
    std::vector<KioskData> machines;
    std::vector<float> unlockPrices;
    float TWO_X_SPEED_MAX_TIME = 300.0f;
    std::vector<std::string> foodOtionsSprite;
    std::string orderHereSprite;
    // Where the camera looks when a kiosk is unlocked, from the kiosk.
    std::vector<float> focusPoint;
    float focusFov = 13.0f;
    ENGINE_FIELDS(KiosksData, machines, unlockPrices, TWO_X_SPEED_MAX_TIME, foodOtionsSprite, orderHereSprite, focusPoint,
                  focusFov)
};

struct CustomersSection {
    TemplateData customerTemplate;
    QueuesData queues;
    KiosksData kiosks;
    std::vector<std::vector<float>> spawnPoints;
    std::vector<std::vector<float>> exitPoints;
    // "template" is a keyword here, so its field is spelled out by hand.
    friend constexpr auto EngineFieldsOf(const CustomersSection*) {
        using S = CustomersSection;
        // The string is the key in the data and the member pointer is where it goes. A new member
        // has to be added to this list by hand.
        return std::make_tuple(::Engine::Field<S, TemplateData>{"template", &S::customerTemplate},
                               ::Engine::Field<S, QueuesData>{"queues", &S::queues},
                               ::Engine::Field<S, KiosksData>{"kiosks", &S::kiosks},
                               ::Engine::Field<S, std::vector<std::vector<float>>>{"spawnPoints", &S::spawnPoints},
                               ::Engine::Field<S, std::vector<std::vector<float>>>{"exitPoints", &S::exitPoints});
    }
};

// The position is set in world space after parenting, so the data's coordinates hold wherever the
// parent stands and however it is turned.
GameObject& Point(Engine::World& world, const std::string& name, const std::vector<float>& at, Engine::Transform* parent) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.transform().SetPosition(SceneBuild::V(at));
    return object;
}

// Creates one queue place. Like the position, the yaw is set in world space, so a slot under a
// turned kiosk still faces the way the data says.
QueueArrowSlot& MakeSlot(Engine::World& world, const std::string& name, const QueueSlotData& data, Engine::Transform& parent) {
    GameObject& object = Point(world, name, data.position, &parent);
    object.transform().SetEulerAngles({0.0f, data.yaw, 0.0f});
    QueueArrowSlot& slot = object.AddComponent<QueueArrowSlot>();
    slot.finalSeatSlot = data.finalSeatSlot;
    slot.finalOrderMachineSlot = data.finalOrderMachineSlot;
    slot.finalOutsideSlot = data.finalOutsideSlot;
    slot.orderMachineSlot = data.orderMachineSlot;
    slot.drinkMachineSlot = data.drinkMachineSlot;
    slot.finalDrinkMachineSlot = data.finalDrinkMachineSlot;
    return slot;
}

// Keeps the data's order, so index 0 stays the front place that the validators looked at. The
// index is added to the name, as in "OutsideSlot0".
std::vector<Engine::Ref<QueueArrowSlot>> MakeSlots(Engine::World& world, const std::string& name, const std::vector<QueueSlotData>& data,
                                                   Engine::Transform& parent) {
    std::vector<Engine::Ref<QueueArrowSlot>> slots;
    for (std::size_t i = 0; i < data.size(); ++i) slots.emplace_back(MakeSlot(world, name + std::to_string(i), data[i], parent));
    return slots;
}

// Logs the message when the condition is false and hands the condition back, so a caller can
// report and branch in one expression.
bool CheckCustomerData(bool ok, const std::string& what) {
    if (!ok) Engine::Log::Error("Scene data, customers: " + what);
    return ok;
}

// The front place must be the final ordering place, and every place must be flagged as belonging
// to a kiosk. The test for an empty queue comes first because front() may not be called on an
// empty vector.
bool ValidKioskQueue(const std::vector<QueueSlotData>& queue) {
    if (queue.empty() || !queue.front().finalOrderMachineSlot) return false;
    for (const QueueSlotData& slot : queue) {
        if (!slot.orderMachineSlot) return false;
    }
    return true;
}

// Only the front place is tested, and it needs both drink flags. The flags of the places behind it
// are not looked at.
bool ValidDrinkQueue(const std::vector<QueueSlotData>& queue) {
    return !queue.empty() && queue.front().drinkMachineSlot && queue.front().finalDrinkMachineSlot;
}

// Assembles the customer with its body models, order bubble and movement, and returns the object
// for the spawner. Everything is created below the hidden root, and components are linked to each
// other as soon as both sides exist.
GameObject& BuildTemplate(Engine::Scene& scene, const TemplateData& data, const Engine::Ref<GameObject>& hiddenRoot) {
    Engine::World& world = scene.world();
    GameObject& models = world.CreateGameObject("CustomerModels", &hiddenRoot->transform());
    // Creates one model per entry and appends it to the given list, so the same steps serve both
    // the male and the female models. The models are siblings of the customer, not children.
    auto makeModels = [&](const std::vector<CustomerModelData>& list, Engine::RecycledVector<Engine::Ref<GameObject>>& prefabs) {
        for (const CustomerModelData& model : list) {
            GameObject& object = world.CreateGameObject(model.name, &models.transform());
            auto& animator = object.AddComponent<Engine::Animator>(data.animator);
            auto& detector = object.AddComponent<AnimationDetector>();
            detector.isFatCustomer = model.fat;
            detector.animator = animator;
            object.AddComponent<Engine::SkinnedMeshRenderer>(1).SetLocalBounds(Vector3{}, model.size.size() == 3 ? SceneBuild::V(model.size) : Vector3{0.6f, 1.8f, 0.6f});
            // The outline is present but off, so it shows only after something enables it.
            object.AddComponent<Engine::Outline>().SetEnabled(false);
            prefabs.emplace_back(object);
        }
    };

    GameObject& customer = world.CreateGameObject("Customer", &hiddenRoot->transform());
    customer.SetTag(data.colliderTag);
    auto& skins = customer.AddComponent<CustomerSkins>();
    makeModels(data.maleModels, skins.malePrefabs);
    makeModels(data.femaleModels, skins.femalePrefabs);

    auto& agent = customer.AddComponent<Engine::NavAgent>();
    agent.SetSpeed(data.speed);
    agent.SetAcceleration(data.acceleration);
    // The centre stays at a height of 0.9 whatever size the data gives. With the default height of
    // 1.8 the box reaches from 0 to 1.8, so its foot is at the customer's origin.
    customer.AddComponent<Engine::BoxCollider>(Vector3{0.0f, 0.9f, 0.0f}, data.colliderSize.size() == 3 ? SceneBuild::V(data.colliderSize) : Vector3{0.8f, 1.8f, 0.8f});

    GameObject& bubble = world.CreateGameObject("OrderUI", &customer.transform());
    bubble.transform().SetLocalPosition({0.0f, 2.4f, 0.0f});
    GameObject& emoji = world.CreateGameObject("EmojiUI", &customer.transform());
    emoji.transform().SetLocalPosition({0.0f, 2.4f, 0.0f});
    // The emoji shares the bubble's place above the head and starts hidden, while the bubble
    // itself starts active.
    emoji.SetActive(false);
    // The bar is a child of the bubble, so it can be seen only while both are active.
    GameObject& bar = world.CreateGameObject("EmojiBar", &bubble.transform());
    bar.AddComponent<Engine::RectTransform>();
    auto& fill = bar.AddComponent<Engine::Image>();
    bar.SetActive(false);
    GameObject& vipEffect = world.CreateGameObject("VipEffect", &customer.transform());
    vipEffect.SetActive(false);
    GameObject& burst = world.CreateGameObject("MoneyBurst", &customer.transform());
    burst.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& burstEffect = burst.AddComponent<Engine::ParticleSystem>();
    GameObject& hand = world.CreateGameObject("Hand", &customer.transform());
    hand.transform().SetLocalPosition(SceneBuild::V(data.hand));

    // One line of an order, kept as a template of its own beside the customer. The UI manager gets
    // it as its prefab, with the bubble as the parent for the lines.
    GameObject& line = world.CreateGameObject("OrderLine", &hiddenRoot->transform());
    line.AddComponent<Engine::RectTransform>();
    auto& element = line.AddComponent<OrderUIElementsContainer>();
    GameObject& icon = world.CreateGameObject("FoodIcon", &line.transform());
    icon.AddComponent<Engine::RectTransform>();
    element.foodIcon = icon.AddComponent<Engine::Image>();
    GameObject& count = world.CreateGameObject("OrderCount", &line.transform());
    count.AddComponent<Engine::RectTransform>();
    element.orderCountText = count.AddComponent<Engine::Text>();

    // Added before the Customer component, which takes a reference to it below.
    auto& ui = customer.AddComponent<CustomerOrderUIManager>();
    ui.orderBubble = bubble;
    ui.customerOrderUIPrefab = line;
    ui.orderUIParent = bubble;
    ui.emojiBarUi = bar;
    ui.emojiBarFill = fill;

    auto& person = customer.AddComponent<Customer>();
    person.customerOrderUIManager = ui;
    person.vipFoodRequiredCount = data.vipFoodRequiredCount;
    person.waitingTimeForDrinkMachineSlot = data.waitingTimeForDrinkMachineSlot;
    person.orderUI = bubble;
    person.emojiUI = emoji;
    person.vipEffect = vipEffect;
    person.hand = hand;
    // The points are added in data order and placed relative to the customer, so an index in the
    // data is the same index in the component's list.
    for (std::size_t i = 0; i < data.stackPoints.size(); ++i) {
        GameObject& point = world.CreateGameObject("StackPoint" + std::to_string(i), &customer.transform());
        point.transform().SetLocalPosition(SceneBuild::V(data.stackPoints[i]));
        person.stackPoints.emplace_back(point);
    }

    auto& mover = customer.AddComponent<CustomerMover>();
    mover.navMeshAgent = agent;
    mover.customer = person;
    mover.moneyBurstEffect = burstEffect;
    mover.seatQueueSlotWaitingTime = data.seatQueueSlotWaitingTime;
    // Customer and mover refer to each other, so this second link can only be set once both have
    // been added.
    person.customerMover = mover;
    return customer;
}

// The machines ask the orders and their drink queues through the kitchen's
// narrow interfaces; the real ones replace the kitchen's stand-ins here.
void ConnectKitchen(Engine::World& world, OrdersManger& orders, OrderAndPayMachineManager& kiosks, CustomerQueueManager& queues) {
    // Orders and kiosks share one reference to the production manager. If the kitchen has none,
    // both are left as they were.
    if (auto* registry = world.FindObjectOfType<FoodProductionManager>(true)) {
        orders.foodProductionManager = Engine::Ref<IMachineLoads>(static_cast<IMachineLoads*>(registry));
        kiosks.foodProductionManager = orders.foodProductionManager;
    }
    for (FoodProductionMachine* machine : world.FindObjectsOfType<FoodProductionMachine>(true)) {
        machine->ordersManger = Engine::Ref<IFoodOrders>(static_cast<IFoodOrders*>(&orders));
        if (!machine->isDrinkMachine) continue;
        // Turns the machine's type into a queue index: Soda gives 0, the type numbered one higher
        // gives 1. Types outside the queue range are skipped, which keeps the array access below
        // within bounds.
        const int index = static_cast<int>(machine->foodMachineType) - static_cast<int>(FoodType::Soda);
        if (index < 0 || index >= CustomerQueueManager::DrinkQueueCount) continue;
        // Empty when the data had no queue for this index or the queue failed its check; the
        // machine's link is then not replaced.
        if (DrinkMachineQueue* queue = queues.drinkMachineQueues[static_cast<std::size_t>(index)].Get()) {
            machine->drinkMachineQueue = Engine::Ref<IDrinkMachineQueue>(static_cast<IDrinkMachineQueue*>(queue));
        }
    }
    for (OrdersStandIn* standIn : world.FindObjectsOfType<OrdersStandIn>(true)) world.Destroy(*standIn);
    for (DrinkQueueStandIn* standIn : world.FindObjectsOfType<DrinkQueueStandIn>(true)) world.Destroy(*standIn);
}

}  // namespace

// Returns without creating anything if the section can't be read. After that each part is checked
// for itself, so one bad queue does not stop the others.
void CustomersSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    CustomersSection data;
    if (!file.ReadSection("customers", data)) return;
    Engine::World& world = scene.world();

    GameObject& root = scene.CreateGameObject("FrontOfHouse");
    // Templates live under an inactive holder, so they never wake.
    GameObject& templates = world.CreateGameObject("Templates", &root.transform());
    // Switched off before BuildTemplate puts anything below it, so the template's components are
    // added under an inactive parent from the start.
    templates.SetActive(false);

    GameObject& managers = world.CreateGameObject("CustomerManagers", &root.transform());
    managers.AddComponent<CustomerUpdater>();
    auto& orders = managers.AddComponent<OrdersManger>();
    for (const char* name : {"OrdersExcMark", "DroneExcMark", "DriveThruExcMark"}) {
        GameObject& mark = world.CreateGameObject(name, &managers.transform());
        mark.SetActive(false);
        // The loop variable is a plain character pointer, so it is wrapped in a string to compare
        // the text and not the address.
        if (std::string(name) == "OrdersExcMark") orders.orderExcMark = mark;
        if (std::string(name) == "DroneExcMark") orders.droneExcMark = mark;
        if (std::string(name) == "DriveThruExcMark") orders.driveThruExcMark = mark;
    }
    auto& queues = managers.AddComponent<CustomerQueueManager>();
    auto& kiosks = managers.AddComponent<OrderAndPayMachineManager>();
    managers.AddComponent<CustomerDataManager>();
    auto& spawner = managers.AddComponent<CustomerSpawner>();

    GameObject& queueRoot = world.CreateGameObject("Queues", &root.transform());
    // The message names the rule. When it is broken the outside queue stays empty and the build
    // carries on.
    const bool outsideOk = CheckCustomerData(!data.queues.outsideQueueArrowSlots.empty() && data.queues.outsideQueueArrowSlots.front().finalOutsideSlot,
                                  "the outside queue needs a front place flagged finalOutsideSlot");
    if (outsideOk) queues.outsideQueueArrowSlots = MakeSlots(world, "OutsideSlot", data.queues.outsideQueueArrowSlots, queueRoot.transform());
    // The count is a minimum: places beyond it are built too. Below it no waiting place is built
    // at all.
    if (CheckCustomerData(data.queues.seatQueueArrowSlots.size() >= static_cast<std::size_t>(CustomerQueueManager::WaitingCountPlaces),
               "the waiting area needs at least ten places")) {
        queues.seatQueueArrowSlots = MakeSlots(world, "WaitingSlot", data.queues.seatQueueArrowSlots, queueRoot.transform());
    }
    // Bounded by both sizes, so queues in the data beyond what the manager can hold are ignored.
    for (std::size_t i = 0; i < data.queues.drinkMachineQueues.size() && i < queues.drinkMachineQueues.size(); ++i) {
        // A bad queue is skipped without closing the gap. If queue 1 fails, queue 2 still lands at
        // index 2, which ConnectKitchen relies on to match queues to machines.
        if (!CheckCustomerData(ValidDrinkQueue(data.queues.drinkMachineQueues[i]), "drink queue " + std::to_string(i) + " needs a flagged front place")) continue;
        GameObject& object = world.CreateGameObject("DrinkMachineQueue" + std::to_string(i), &queueRoot.transform());
        auto& drinks = object.AddComponent<DrinkMachineQueue>();
        drinks.queueArrowSlots = MakeSlots(world, "DrinkSlot" + std::to_string(i) + "_", data.queues.drinkMachineQueues[i], object.transform());
        queues.drinkMachineQueues[i] = drinks;
    }
    // This slot and the two points after it are created without a check, directly from the data.
    queues.ftueVipQueueSlot = MakeSlot(world, "FtueVipSlot", data.queues.ftueVipQueueSlot, queueRoot.transform());
    queues.firstWaitingSlotPosFTUE = Point(world, "FirstWaitingSlotPosFTUE", data.queues.firstWaitingSlotPosFTUE, &queueRoot.transform());
    queues.secondWaitingSlotPosFTUE = Point(world, "SecondWaitingSlotPosFTUE", data.queues.secondWaitingSlotPosFTUE, &queueRoot.transform());

    kiosks.unlockPrices = data.kiosks.unlockPrices;
    kiosks.TWO_X_SPEED_MAX_TIME = data.kiosks.TWO_X_SPEED_MAX_TIME;
    kiosks.foodOtionsSprite = data.kiosks.foodOtionsSprite;
    kiosks.orderHereSprite = data.kiosks.orderHereSprite;
    for (std::size_t k = 0; k < data.kiosks.machines.size(); ++k) {
        const KioskData& machine = data.kiosks.machines[k];
        GameObject& object = Point(world, "OrderAndPayMachine" + std::to_string(k), machine.position, &root.transform());
        object.transform().SetEulerAngles({0.0f, machine.yaw, 0.0f});
        // Two units high and centred at 1, so the box stands on the kiosk's origin.
        object.AddComponent<Engine::BoxCollider>(Vector3{0.0f, 1.0f, 0.0f}, Vector3{1.2f, 2.0f, 1.2f});
        auto& kiosk = object.AddComponent<OrderAndPayMachine>();
        GameObject& ring = world.CreateGameObject("OrderFoodLoadingBar", &object.transform());
        ring.AddComponent<Engine::RectTransform>();
        kiosk.circularFill = ring.AddComponent<Engine::Image>();
        kiosk.orderFoodLoadingBarCanvas = ring;
        // The loading ring starts hidden, in contrast to the screen, which shows the order-here
        // sprite as soon as the kiosk is active.
        ring.SetActive(false);
        GameObject& screen = world.CreateGameObject("Screen", &object.transform());
        screen.AddComponent<Engine::RectTransform>();
        kiosk.screenImage = screen.AddComponent<Engine::Image>();
        kiosk.screenImage->SetSprite(data.kiosks.orderHereSprite);
        GameObject& focus = world.CreateGameObject("CameraFocusPoint", &object.transform());
        // With any other count of numbers the focus point stays at the kiosk's own origin.
        if (data.kiosks.focusPoint.size() == 3)
            focus.transform().SetLocalPosition({data.kiosks.focusPoint[0], data.kiosks.focusPoint[1], data.kiosks.focusPoint[2]});
        kiosk.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>(data.kiosks.focusFov);
        // Only a kiosk with a valid queue gets places and joins the queue manager's list. Of three
        // kiosks where number 1 is bad, that list holds kiosks 0 and 2 at indices 0 and 1, so its
        // indices need not match the data's.
        if (CheckCustomerData(ValidKioskQueue(machine.queue), "kiosk " + std::to_string(k) + " needs its ordering place first and every place flagged orderMachineSlot")) {
            kiosk.queueArrowSlots = MakeSlots(world, "KioskSlot" + std::to_string(k) + "_", machine.queue, object.transform());
            queues.orderAndPayMachines.emplace_back(kiosk);
        }
        // Shown when unlocked.
        object.SetActive(false);
        // Added whether or not its queue was valid, so an index in this list is the index in the
        // data.
        kiosks.allOrderAndPayMachines.emplace_back(kiosk);
    }

    GameObject& points = world.CreateGameObject("CustomerPoints", &root.transform());
    // Spawn points have no check: an empty list in the data leaves the spawner without any.
    for (std::size_t i = 0; i < data.spawnPoints.size(); ++i) {
        spawner.spawnPoints.emplace_back(Point(world, "SpawnPoint" + std::to_string(i), data.spawnPoints[i], &points.transform()));
    }
    // Logs one error if either the global variables object or the exit points are missing. The
    // null test comes first and guards the use of the pointer inside.
    if (auto* registry = world.FindObjectOfType<GlobalVariablesContainer>(true);
        CheckCustomerData(registry != nullptr && !data.exitPoints.empty(), "exit points need the scene registry and at least one point")) {
        for (std::size_t i = 0; i < data.exitPoints.size(); ++i) {
            // The exit points are stored as transforms, whereas the spawner is given the point
            // objects themselves.
            registry->customerExitPoints.emplace_back(Point(world, "ExitPoint" + std::to_string(i), data.exitPoints[i], &points.transform()).transform());
        }
    }
    spawner.customerTemplate = BuildTemplate(scene, data.customerTemplate, templates);
    // Must come after the drink queues have been filled, because it reads them to link each drink
    // machine to its queue.
    ConnectKitchen(world, orders, kiosks, queues);
}

}  // namespace Game
