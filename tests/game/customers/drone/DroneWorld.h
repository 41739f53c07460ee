/*
 * Builds a small running drone-delivery scene in memory, so that tests can drive the real managers
 * and look at the results. The constructor creates and wires all objects within one Build call,
 * then steps two frames before a test gets the world. Tests then act through the helpers: Hire
 * grows the fleet, AcceptWith sends an offer through the panel, Land and LandAll bring packed
 * items to the current drone, and Shown reads the cards that result. The helpers work on the live
 * save record and the live managers, so a change made through them is what the game code sees
 * next. The raw pointers refer to objects of the test world and must not be used after it is gone.
 */
#pragma once
// A small drone corner: a save, wallet and order manager, the confetti pool
// and a camera rig, the fleet manager with the drone table, four hover slots,
// the wait and delivery points, a drone template (a body of two materials,
// wings with "Grab", a hover sound, a focus point), the registry's portraits
// and the drone tab with its card templates, bubble and pop-up.
#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drone/DDInDeliveryOrderUIElementsContainer.h"
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"
#include "game/customers/drone/DDNextOrderInUIElementsContainer.h"
#include "game/customers/drone/DDNoDroneAvailableUIElemensContainer.h"
#include "game/customers/drone/DDOrderCompletedUIElementsContainer.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/DroneQueueManager.h"
#include "game/customers/drone/DroneQueueSlot.h"
#include "game/customers/drone/NewOrderUICharactersButtons.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/delivery/DroneMover.h"
#include "tests/game/customers/drivethru/DriveThruWorld.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/OrderCardTemplates.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::DroneTesting {

// Taken from the test world instead of written as a number, so times computed from it stay in step
// with StepFrame.
inline constexpr float DroneFrame = Engine::Testing::TestWorld::FrameSeconds;

class DroneWorld {
public:
    // Sets how many slots BuildFleet makes. Valid arguments for DroneIn are therefore 0 to 3.
    static constexpr std::size_t SlotCount = 4;
    static constexpr int Portraits = 6;
    // This point and the delivery point lie away from the slots, which stand at height 3 with x
    // from 0 down to -6. A drone's position alone therefore tells a test which of these places it
    // has reached.
    static inline const Engine::Vector3 WaitPosition{-10.0f, 5.0f, 0.0f};
    static inline const Engine::Vector3 DeliveryPosition{-40.0f, 12.0f, 30.0f};
    // Three colours for a fleet that may grow to four, so a full fleet has more drones than there
    // are entries here.
    static inline const std::vector<Engine::Color> Colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

    DroneWorld() : DroneWorld(Starting(0)) {}
    // The record is handed to the save manager as it is built, so a test that needs another
    // starting state changes the result of Starting before it constructs the world. BuildOrders
    // has to run before BuildPanel, which writes the panel into orders and would otherwise go
    // through a null pointer.
    explicit DroneWorld(AllSaveDatas starting) {
        world->Build([&] {
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, starting);
            Engine::GameObject& economy = world->CreateGameObject("Economy");
            wallet = &economy.AddComponent<EconomyManager>();
            economy.AddComponent<ValuesCalculator>();
            messages = std::make_unique<TestSupport::FloatingMessages>(*world);
            BuildOrders();
            BuildEffects();
            BuildFleet();
            BuildRegistry();
            BuildPanel();
        });
        world->StepFrame();
        world->StepFrame();
    }
    // Members are destroyed in reverse order of declaration, which would end pendingAd and
    // messages before the world. The explicit reset takes the world down first, while these and
    // prefs still exist for its components.
    ~DroneWorld() { world.reset(); }

    // T = 60 - 0.8 x 1 = 59.2 s; each item earns 3.
    static AllSaveDatas Starting(std::int32_t hired = 0) {
        AllSaveDatas save;
        save.economyDatas = {100.0, 100, 0};
        save.droneDatas.numberOfDroneHired = hired;
        // Equal to SlotCount but not tied to it in code. Raising one without the other gives a
        // fleet with more drones than slots, or slots that no drone can fill.
        save.droneDatas.maxDronesCanBeHired = 4;
        save.droneDatas.speedUpgradeDatas.baseValue = 60.0f;
        save.droneDatas.speedUpgradeDatas.toIncreaseValue = 0.8f;
        save.droneDatas.speedUpgradeDatas.level = 1;
        save.droneDatas.earningUpgradeDatas.baseValue = 3.0f;
        save.droneDatas.earningUpgradeDatas.toIncreaseValue = 6.0f;
        save.droneDatas.earningUpgradeDatas.level = 1;
        return save;
    }

    // Returns a reference into the live save record, not a copy. Writing through it, or through
    // Offers and Records below, changes what the managers read.
    DroneDeliveryOrder& Channel() { return save->allSaveDatas.droneDeliveryOrder; }
    // A reference to one offer may dangle once the list grows or shrinks, so look it up again
    // after a call that can change the offers.
    std::vector<CharacterOrders>& Offers() { return Channel().randomCharacterOrders; }
    std::vector<CharacterOrders>& Records() { return Channel().completedCharacterOrders; }
    // Throws for a slot number outside the list. The result is null while the slot holds no drone.
    DroneMover* DroneIn(std::size_t slot) const { return slots.at(slot)->droneInThisSlot.Get(); }
    // Null when no drone is being served, so callers check it first, as Land and LandAll do.
    DroneMover* Current() const { return manager->currentDrone.Get(); }
    // Goes from the drone's own slot reference to an index in the queue, the opposite direction to
    // DroneIn. Comparing the two shows whether drone and slot agree about each other.
    int SlotOf(const DroneMover& drone) const { return queue->IndexOf(drone.droneQueueSlot.Get()); }

    // A hire as the delivery panel's row makes it: the count, then the hook.
    DroneMover& Hire() {
        ++save->allSaveDatas.droneDatas.numberOfDroneHired;
        // The size before the hook is the index the new drone will get: with two drones in the
        // list, the third is read at index 2. If the hook adds none, at() throws here instead of
        // handing back an older drone.
        const std::size_t before = manager->allDrones.size();
        manager->DroneHired();
        // Gives the new drone one frame before the caller sees it.
        world->StepFrame();
        return *manager->allDrones.at(before);
    }
    // Gives the first offer these lines and accepts it.
    void AcceptWith(std::vector<FoodOrder> lines, std::size_t offer = 0) {
        // The lines are replaced in the saved offer itself before the click, because the panel is
        // handed that same offer. An offer index outside the list throws.
        Offers().at(offer).orders.foodOrders = std::move(lines);
        panel->AcceptOrderClicked(Offers().at(offer));
    }
    // One packed item lands on the pile for the current drone.
    void Land(FoodType type) {
        // The pile is made on first need, as a child of the table, and registered with the
        // manager. Later items join the same pile for as long as the manager still refers to it.
        if (!manager->currentFoodStack) {
            Engine::GameObject& pile = world->CreateGameObject("FoodStack", &table->transform());
            manager->currentFoodStack = pile.AddComponent<FoodStack>();
        }
        Engine::GameObject& item = world->CreateGameObject("Item", &manager->currentFoodStack->transform());
        // The type has to be set before ReceivedFood is called, since the drone is given the item
        // and nothing else to tell what arrived.
        item.AddComponent<Food>().foodType = type;
        // The item joins the pile's list before the drone hears of it, so the drone finds it there
        // when ReceivedFood runs.
        manager->currentFoodStack->foodInThisStack.emplace_back(item.transform());
        // Without a current drone the item simply stays on the pile and nobody is told.
        if (DroneMover* drone = Current()) drone->ReceivedFood(item);
    }
    // Every item the current drone still waits for.
    void LandAll() {
        DroneMover* drone = Current();
        // With no current drone, or one without an order, nothing lands and no failure is raised.
        // A test that relies on items arriving should check Current first.
        if (drone == nullptr || !drone->thisCustomersFoodOrder) return;
        // A copy, because each Land calls into the drone, which may change its order while the
        // loop is running. Lines with counts 2 and 1 give three landings: two of the first type,
        // then one of the second.
        const std::vector<FoodOrder> lines = drone->thisCustomersFoodOrder->foodOrders;
        for (const FoodOrder& line : lines)
            for (std::int32_t i = 0; i < line.foodCount; ++i) Land(line.foodType);
    }
    // Picks the cards of one type out of the panel's list, in the list's order. A card counts when
    // it still exists, its own active flag is set and it carries the Card component. The flag is
    // the card's own, so the result does not say whether the tab around it is open. The pointers
    // are good until the panel removes or rebuilds its cards.
    template <class Card>
    std::vector<Card*> Shown() const {
        std::vector<Card*> found;
        for (const Engine::Ref<Engine::GameObject>& card : panel->instantiatedUIs)
            if (card && card->activeSelf())
                if (Card* c = card->GetComponent<Card>()) found.push_back(c);
        return found;
    }
    // BuildPanel leaves the card parent inactive. It is switched on before the hook, so
    // TabSwitched runs with the tab already open.
    void OpenTab() {
        uiParent->SetActive(true);
        panel->TabSwitched();
    }

    // Declared before world because the save manager is built on a reference to it. In this order
    // it also outlives the world when members are destroyed.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::unique_ptr<TestSupport::FloatingMessages> messages;
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    DriveThruTesting::DriveThruMachineLoads* loads = nullptr;
    OrdersManger* orders = nullptr;
    // Filled by BuildOrders in a fixed order: 0 for orders, 1 for drones, 2 for the drive-through.
    std::vector<Engine::GameObject*> marks;
    Engine::Transform* cameraTarget = nullptr;
    DroneDeliveryManager* manager = nullptr;
    Engine::GameObject* table = nullptr;
    DroneQueueManager* queue = nullptr;
    std::vector<DroneQueueSlot*> slots;
    GlobalVariablesContainer* globals = nullptr;
    DroneDeliveryOrderUIManager* panel = nullptr;
    Engine::GameObject* uiParent = nullptr;
    Engine::GameObject* popUp = nullptr;
    CustomerOrderUIManager* bubble = nullptr;
    // Holds the answer callback of the latest video request. Nothing answers by itself: a test
    // calls it with true or false. There is one place for all cards, so a second request replaces
    // the first, and calling it before any request throws.
    std::function<void(bool)> pendingAd;

private:
    void BuildOrders() {
        Engine::GameObject& ordersObject = world->CreateGameObject("Orders");
        loads = &ordersObject.AddComponent<DriveThruTesting::DriveThruMachineLoads>();
        orders = &ordersObject.AddComponent<OrdersManger>();
        // The order manager reads its machine loads from the test component borrowed from the
        // drive-through world, which a test reaches through loads.
        orders->foodProductionManager = loads;
        for (const char* name : {"OrdersExcMark", "DroneExcMark", "DriveThruExcMark"}) {
            Engine::GameObject& mark = world->CreateGameObject(name);
            // The marks start hidden, so an active one later means that the game code switched it
            // on.
            mark.SetActive(false);
            marks.push_back(&mark);
        }
        // These indices follow the order of the names in the loop above. Reordering that list
        // would wire the marks to the wrong channels.
        orders->orderExcMark = marks[0];
        orders->droneExcMark = marks[1];
        orders->driveThruExcMark = marks[2];
    }

    void BuildEffects() {
        Engine::GameObject& confetti = world->CreateGameObject("Confetti");
        confetti.AddComponent<Engine::ParticleSystem>();
        confetti.SetActive(false);
        auto& pools = world->CreateGameObject("Pools").AddComponent<ObjectPooling>();
        // The tag comes from the manager's own constant, so the pool and the code that asks for it
        // cannot differ in spelling.
        pools.pools = {{DroneDeliveryManager::HireConfettiPoolTag, &confetti, 4}};
        Engine::GameObject& camera = world->CreateGameObject("Camera");
        auto& focus = camera.AddComponent<CameraFocusOnPoints>();
        focus.cameraTarget = world->CreateGameObject("CameraTarget").transform();
        focus.virtualCamera = world->CreateGameObject("Rig").AddComponent<Engine::VirtualCamera>();
        cameraTarget = focus.cameraTarget.Get();
    }

    void BuildFleet() {
        Engine::GameObject& delivery = world->CreateGameObject("Delivery");
        manager = &delivery.AddComponent<DroneDeliveryManager>();
        table = &world->CreateGameObject("DroneTable");
        table->transform().SetPosition({0.0f, 1.0f, 0.0f});
        manager->foodStackPosInTable = world->CreateGameObject("FoodStackPos", &table->transform()).transform();
        manager->droneQueueWaitPos = world->CreateGameObject("WaitPos").transform();
        manager->droneQueueWaitPos->SetPosition(WaitPosition);
        manager->foodDeliveryPos = world->CreateGameObject("DeliveryPos").transform();
        manager->foodDeliveryPos->SetPosition(DeliveryPosition);
        manager->droneColors = Colors;
        Engine::GameObject& queueObject = world->CreateGameObject("Queue");
        queue = &queueObject.AddComponent<DroneQueueManager>();
        for (std::size_t i = 0; i < SlotCount; ++i) {
            Engine::GameObject& object = world->CreateGameObject("Slot" + std::to_string(i));
            // Slots run along negative x at height 3: slot 0 at x = 0, slot 1 at -2, slot 2 at -4,
            // slot 3 at -6.
            object.transform().SetPosition({-2.0f * static_cast<float>(i), 3.0f, 0.0f});
            auto& slot = object.AddComponent<DroneQueueSlot>();
            // Index 0 is the end of the queue, so SlotOf gives 0 for the drone that hovers in the
            // final slot.
            slot.finalSlot = i == 0;
            // The slot goes into the queue's list and into slots in the same step, so an index
            // means the same slot in both. DroneIn and SlotOf depend on that.
            queue->droneQueueSlots.emplace_back(slot);
            slots.push_back(&slot);
        }

        Engine::GameObject& holder = world->CreateGameObject("Templates");
        // The template keeps its own active flag but sits under an inactive parent, so it takes no
        // part in the scene itself.
        holder.SetActive(false);
        Engine::GameObject& drone = world->CreateGameObject("Drone", &holder.transform());
        drone.transform().SetPosition({20.0f, 0.0f, 0.0f});
        auto& mover = drone.AddComponent<DroneMover>();
        Engine::GameObject& body = world->CreateGameObject("Body", &drone.transform());
        // Two separately named materials let a test see which of them took a colour and that the
        // other kept its own.
        mover.droneBodyMeshRenderer = body.AddComponent<Engine::Renderer>(std::vector{
            std::make_shared<Engine::Material>("Frame"), std::make_shared<Engine::Material>("Paint")});
        Engine::AnimatorController wings;
        wings.parameters = {{"Grab", Engine::AnimatorParameterType::Trigger}};
        Engine::AnimatorState hover;
        hover.name = "Hover";
        hover.loop = true;
        Engine::AnimatorState grab;
        grab.name = "Grab";
        grab.clipLength = 0.5f;
        wings.states = {hover, grab};
        // The single transition goes from Hover to Grab and none leads back. Once the trigger has
        // fired the animator stays in Grab, so a test can still see it some frames later.
        Engine::AnimatorTransition toGrab;
        toGrab.fromState = "Hover";
        toGrab.toState = "Grab";
        toGrab.conditions.push_back({"Grab", Engine::AnimatorConditionMode::If});
        wings.transitions = {toGrab};
        wings.defaultState = "Hover";
        mover.animator = drone.AddComponent<Engine::Animator>(wings);
        mover.droneHoverSound = drone.AddComponent<Engine::AudioSource>("drone_hover");
        Engine::GameObject& focus = world->CreateGameObject("Focus", &drone.transform());
        // The offset is in the drone's own space, so the point travels with it. For an unrotated
        // drone at (20, 0, 0) the focus lies at (20, 3, -6).
        focus.transform().SetLocalPosition({0.0f, 3.0f, -6.0f});
        mover.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>();
        manager->dronePrefab = drone;
    }

    void BuildRegistry() {
        globals = &world->CreateGameObject("Registry").AddComponent<GlobalVariablesContainer>();
        // Names with a running number let a test tell from the sprite which portrait was chosen.
        // There are six faces for the four portrait buttons of the new-order card.
        for (int i = 0; i < Portraits; ++i) globals->newOrderUICharacterIcons.push_back("face" + std::to_string(i));
        // One selected and one unselected background for each of the four portrait buttons that
        // BuildPanel creates. Change both loops together.
        for (int i = 0; i < 4; ++i) {
            globals->newOrderUICharacterIconsSelectedBGs.push_back("selected" + std::to_string(i));
            globals->newOrderUICharacterIconsUnselectedBGs.push_back("unselected" + std::to_string(i));
        }
        globals->orderCharacterBg = "regularBg";
        globals->orderVipCharacterBg = "vipBg";
    }

    void BuildPanel() {
        Engine::GameObject& object = world->CreateGameObject("DronePanel");
        panel = &object.AddComponent<DroneDeliveryOrderUIManager>();
        // The order manager knows the panel through its interface, so the pointer is converted to
        // that base before it is wrapped in a Ref.
        orders->droneDeliveryOrderUIManager = Engine::Ref<IOrderChannelPanel>(static_cast<IOrderChannelPanel*>(panel));
        uiParent = &world->CreateGameObject("Cards");
        uiParent->SetActive(false);
        panel->uiParent = uiParent;
        popUp = &world->CreateGameObject("PopUp");
        popUp->SetActive(false);
        panel->orderPopUp = popUp;

        Engine::GameObject& holder = world->CreateGameObject("CardTemplates");
        holder.SetActive(false);
        // One line template serves the new, in-delivery and completed cards and the table bubble,
        // so a change to it shows in all four.
        Engine::GameObject& line = TestSupport::OrderLineTemplate(*world, holder);
        const auto label = [&](Engine::GameObject& card, const char* name) -> Engine::Text& {
            return world->CreateGameObject(name, &card.transform()).AddComponent<Engine::Text>();
        };
        const auto picture = [&](Engine::GameObject& card, const char* name) -> Engine::Image& {
            return world->CreateGameObject(name, &card.transform()).AddComponent<Engine::Image>();
        };
        const auto button = [&](Engine::GameObject& card, const char* name) -> Engine::Button& {
            return world->CreateGameObject(name, &card.transform()).AddComponent<Engine::Button>();
        };
        // Stores the callback and returns without answering. Each card given this function writes
        // to the same pendingAd. It captures this, which holds because a DroneWorld can be neither
        // copied nor moved.
        const auto ads = [this](std::function<void(bool)> answer) { pendingAd = std::move(answer); };

        Engine::GameObject& fresh = world->CreateGameObject("NewOrder", &holder.transform());
        auto& newCard = fresh.AddComponent<DDNewOrderUIElementsContainer>();
        newCard.characterIconBG = picture(fresh, "PortraitBack");
        newCard.characterIcon = picture(fresh, "Portrait");
        newCard.cashCountText = label(fresh, "Cash");
        newCard.acceptButton = button(fresh, "Accept");
        newCard.acceptWithADButton = button(fresh, "AcceptWithVideo");
        newCard.foodUIsParent = world->CreateGameObject("Lines", &fresh.transform());
        newCard.orderUIToInstantiate = line;
        newCard.showRewardAd = ads;
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject& portrait = world->CreateGameObject("PortraitButton", &fresh.transform());
            auto& bottom = portrait.AddComponent<NewOrderUICharactersButtons>();
            // The button's background image sits on the button object itself, while its icon is a
            // child, so the two sprites can be read separately.
            bottom.characterIconBG = portrait.AddComponent<Engine::Image>();
            bottom.characterIcon = picture(portrait, "Icon");
            newCard.newOrderUICharactersButtons.emplace_back(bottom);
        }
        panel->newOrderUI = fresh;

        Engine::GameObject& going = world->CreateGameObject("InDelivery", &holder.transform());
        auto& deliveryCard = going.AddComponent<DDInDeliveryOrderUIElementsContainer>();
        deliveryCard.characterIconBG = picture(going, "PortraitBack");
        deliveryCard.characterIcon = picture(going, "Portrait");
        deliveryCard.cashCountText = label(going, "Cash");
        deliveryCard.totalFoodDeliveredText = label(going, "Total");
        deliveryCard.porgressBar = picture(going, "Bar");
        deliveryCard.foodUIsParent = world->CreateGameObject("Lines", &going.transform());
        deliveryCard.orderUIToInstantiate = line;
        panel->inDeliveryUI = going;

        // The shared helper builds the card with its lines and video hook. The two portrait images
        // are added here to the card it returns.
        auto& doneCard = TestSupport::CompletedCardTemplate<DDOrderCompletedUIElementsContainer>(*world, holder, line, ads);
        doneCard.characterIconBG = picture(doneCard.gameObject(), "PortraitBack");
        doneCard.characterIcon = picture(doneCard.gameObject(), "Portrait");
        panel->orderCompletedUI = doneCard.gameObject();

        Engine::GameObject& next = world->CreateGameObject("NextOrder", &holder.transform());
        auto& nextCard = next.AddComponent<DDNextOrderInUIElementsContainer>();
        nextCard.nextOrderInText = label(next, "Text");
        nextCard.skipButton = button(next, "Skip");
        nextCard.showRewardAd = ads;
        panel->nextOrderInUI = next;

        Engine::GameObject& none = world->CreateGameObject("NoDrone", &holder.transform());
        auto& noneCard = none.AddComponent<DDNoDroneAvailableUIElemensContainer>();
        noneCard.noDroneText = label(none, "Text");
        noneCard.gemsButton = button(none, "Gems");
        noneCard.showRewardAd = ads;
        panel->droneNotAvailableUI = none;

        Engine::GameObject& bubbleObject = world->CreateGameObject("TableBubble");
        bubble = &bubbleObject.AddComponent<CustomerOrderUIManager>();
        Engine::GameObject& shown = world->CreateGameObject("Bubble", &bubbleObject.transform());
        // The bubble's manager stays active while the bubble itself starts hidden, so a visible
        // bubble means that the manager opened it.
        shown.SetActive(false);
        bubble->orderBubble = shown;
        bubble->customerOrderUIPrefab = line;
        panel->customerOrderUIManager = bubble;
    }
};

}  // namespace Game::DroneTesting
