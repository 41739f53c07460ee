/*
 * Builds the drone delivery feature from the scene data and connects it to managers that are
 * already in the world. Build reads and checks section "droneDelivery" before it creates anything,
 * then makes the queue, the points, the drone template, the bubble and the order panel under one
 * root. The data structs only carry values from ReadSection to the build functions. Each card
 * builder creates one card, fills the container component on it and stores the card in the
 * DroneDeliveryOrderUIManager they all share. World objects are looked up once, during Build, so
 * the fleet manager, the save data, the globals and the Orders panel have to exist before it runs.
 */
#include "game/scene/DroneDeliverySceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drone/DDInDeliveryOrderUIElementsContainer.h"
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"
#include "game/customers/drone/DDNextOrderInUIElementsContainer.h"
#include "game/customers/drone/DDNoDroneAvailableUIElemensContainer.h"
#include "game/customers/drone/DDOrderCompletedUIElementsContainer.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/DroneQueueManager.h"
#include "game/customers/drone/DroneQueueSlot.h"
#include "game/customers/drone/NewOrderUICharactersButtons.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/delivery/DroneMover.h"
#include "game/scene/OrderBubbleBuilder.h"
#include "game/scene/OrdersCardWidgets.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using SceneBuild::Child;
using SceneBuild::V;

// Yaw is the only angle in the data, so the point can be turned about the vertical axis but not
// tilted.
struct DronePointData {
    std::vector<float> position;
    float yaw = 0.0f;
    ENGINE_FIELDS(DronePointData, position, yaw)
};

// Holds the frame's colour only. The paint colour comes from droneColors in the section, since it
// differs from drone to drone.
struct DroneLookData {
    std::vector<float> size;
    std::vector<float> frameColor;
    ENGINE_FIELDS(DroneLookData, size, frameColor)
};

// Where the camera point sits on the drone, and the fov value handed to its CameraFocusPoint.
struct DroneFocusData {
    std::vector<float> offset;
    float fov = 8.0f;
    ENGINE_FIELDS(DroneFocusData, offset, fov)
};

struct DroneTemplateData {
    DroneLookData body;
    Engine::AnimatorController animator;
    std::string hoverSound;
    float hoverVolume = 0.5f;
    DroneFocusData focusPoint;
    ENGINE_FIELDS(DroneTemplateData, body, animator, hoverSound, hoverVolume, focusPoint)
};

// The order of slots carries meaning: the first entry becomes the final slot of the queue. There
// must be at least as many slots as drones that can be hired, which CheckDroneDeliveryData
// enforces.
struct DroneDeliverySection {
    std::vector<std::vector<float>> slots;
    std::vector<float> waitPosition;
    std::vector<float> deliveryPosition;
    DroneTemplateData drone;
    std::vector<std::vector<float>> droneColors;
    DronePointData effectTransform;
    OrderBubbleData bubble;
    ENGINE_FIELDS(DroneDeliverySection, slots, waitPosition, deliveryPosition, drone, droneColors, effectTransform, bubble)
};

// The five cards share one layout type, and each card builder reads just the widgets its card has.
// The next-order card, for example, takes only the text and the skip button besides what CardRoot
// uses.
struct DroneCardsData {
    OrdersCardData newOrder;
    OrdersCardData inDelivery;
    OrdersCardData completed;
    OrdersCardData nextOrder;
    OrdersCardData noDrone;
    ENGINE_FIELDS(DroneCardsData, newOrder, inDelivery, completed, nextOrder, noDrone)
};

// The drone tab's part of section "orders".
struct DroneOrdersData {
    SceneWidget cardList;
    float cardSpacing = 10.0f;
    float lineSpacing = 6.0f;
    OrdersLineData line;
    DroneCardsData droneCards;
    SceneWidget dronePopUp;
    // Goes to the completed card, while noDroneGemsCost goes to the card shown when no drone is
    // available. The two prices are independent of each other.
    std::int32_t gemsCost = 15;
    std::int32_t noDroneGemsCost = 10;
    ENGINE_FIELDS(DroneOrdersData, cardList, cardSpacing, lineSpacing, line, droneCards, dronePopUp, gemsCost,
                  noDroneGemsCost)
};

// The drone panel's pictures of section "hud", for the shared registry.
struct DroneHudData {
    std::vector<std::string> newOrderUICharacterIcons;
    std::vector<std::string> newOrderUICharacterIconsSelectedBGs;
    std::vector<std::string> newOrderUICharacterIconsUnselectedBGs;
    std::string orderCharacterBg;
    std::string orderVipCharacterBg;
    ENGINE_FIELDS(DroneHudData, newOrderUICharacterIcons, newOrderUICharacterIconsSelectedBGs,
                  newOrderUICharacterIconsUnselectedBGs, orderCharacterBg, orderVipCharacterBg)
};

// Fills each missing channel with 1, so short lists are accepted: {0.2, 0.4} gives (0.2, 0.4, 1,
// 1) and an empty list gives opaque white. Entries after the fourth are ignored.
Engine::Color DroneColor(const std::vector<float>& c) {
    return {c.size() > 0 ? c[0] : 1.0f, c.size() > 1 ? c[1] : 1.0f, c.size() > 2 ? c[2] : 1.0f, c.size() > 3 ? c[3] : 1.0f};
}

// Runs before Build creates or changes any object, so a failed check leaves the scene as it was.
// The checks stop at the first problem, and that one is logged.
bool CheckDroneDeliveryData(const DroneDeliverySection& data, std::int32_t maxDrones) {
    // Logs the reason and returns false, so that each check can report and leave in a single
    // return statement.
    const auto fail = [](const std::string& why) {
        Engine::Log::Error("Scene data: droneDelivery " + why + "; no drone delivery built");
        return false;
    };
    if (data.slots.empty()) return fail("needs hover slots");
    // With 3 slots and 4 hireable drones the check fails; with 4 or more slots it passes. When no
    // save data is found maxDrones is 0, and the test above for an empty list is the one that
    // counts.
    if (static_cast<std::int32_t>(data.slots.size()) < maxDrones)
        return fail("has " + std::to_string(data.slots.size()) + " slots for " + std::to_string(maxDrones) + " drones");
    if (data.waitPosition.size() != 3 || data.deliveryPosition.size() != 3) return fail("needs a wait and a delivery position");
    if (data.droneColors.empty()) return fail("needs drone colours");
    return true;
}

// The drone under the inactive holder: a body of two materials (the second
// coloured per drone), its wings' animator, the hover sound and the point
// the camera turns to when it is hired.
GameObject& BuildDroneTemplate(GameObject& holder, const DroneTemplateData& data) {
    GameObject& drone = Child(holder, "Drone");
    auto& mover = drone.AddComponent<DroneMover>();
    GameObject& body = Child(drone, "Body");
    // Frame and paint are separate materials so that one can change colour without the other. The
    // frame's colour is fixed here, while the paint gets none because this is only the template.
    auto frame = std::make_shared<Engine::Material>("DroneFrame");
    frame->SetColorMain(DroneColor(data.body.frameColor));
    auto paint = std::make_shared<Engine::Material>("DroneBody");
    const Vector3 size = V(data.body.size, {1.0f, 0.4f, 1.0f});
    // The order of the list sets the material indices: frame is 0 and paint is 1. Code that
    // colours a drone's second material depends on this order.
    auto& renderer = body.AddComponent<Engine::Renderer>(std::vector{frame, paint});
    // The size from the data is used for the renderer's bounds alone, centred on the body's
    // origin. It does not scale the body.
    renderer.SetLocalBounds({}, size);
    mover.droneBodyMeshRenderer = renderer;
    mover.animator = drone.AddComponent<Engine::Animator>(data.animator);
    auto& hover = drone.AddComponent<Engine::AudioSource>(data.hoverSound);
    // The hover sound has to go on for as long as it is played, so it loops instead of ending
    // after one pass.
    hover.SetLoop(true);
    hover.SetVolume(data.hoverVolume);
    mover.droneHoverSound = hover;
    GameObject& focus = Child(drone, "CameraFocusPoint", V(data.focusPoint.offset, {0.0f, 2.0f, -6.0f}));
    mover.cameraFocusPoint = focus.AddComponent<CameraFocusPoint>(data.focusPoint.fov);
    return drone;
}

// Creates one slot object per position, in data order, and adds each to the manager's list in the
// same order. A slot's index in droneQueueSlots is therefore also the number in its name.
void BuildDroneQueue(GameObject& root, const DroneDeliverySection& data) {
    GameObject& queueObject = Child(root, "DroneQueue");
    auto& queue = queueObject.AddComponent<DroneQueueManager>();
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        GameObject& slotObject = Child(queueObject, "DroneQueueSlot" + std::to_string(i));
        slotObject.transform().SetPosition(V(data.slots[i]));
        auto& slot = slotObject.AddComponent<DroneQueueSlot>();
        // Only the first slot is final. With three positions, DroneQueueSlot0 gets true and slots
        // 1 and 2 get false, so reordering the data moves the end of the queue.
        slot.finalSlot = i == 0;
        queue.droneQueueSlots.emplace_back(slot);
    }
}

// The customer's portrait on its background.
void DroneCardPortrait(GameObject& card, const OrdersCardData& layout, Engine::Ref<Engine::Image>& background,
                       Engine::Ref<Engine::Image>& portrait) {
    // The background has to come first, because the portrait is created as its child through the
    // ref set here. Both refs are fields of the calling card's container.
    background = SceneWidgets::Picture(card.transform(), layout.portraitBack);
    portrait = SceneWidgets::Picture(background->transform(), layout.portrait);
}

// Deduces the component type, so a card builder can make the ref its click handlers capture
// without naming the long container types.
template <class Card>
Engine::Ref<Card> DroneCardRef(Card& card) {
    return Engine::Ref<Card>(card);
}

// Builds the card on which an order is accepted, with its reward, food lines, arrows and a row of
// portrait buttons. The handlers capture a ref by value and test it before each call, because they
// stay registered after this function's locals are gone.
void BuildDroneNewOrderCard(GameObject& holder, const DroneOrdersData& data, GameObject& line, DroneDeliveryOrderUIManager& panel) {
    const OrdersCardData& layout = data.droneCards.newOrder;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "DroneNewOrderCard");
    auto& filled = card.AddComponent<DDNewOrderUIElementsContainer>();
    DroneCardPortrait(card, layout, filled.characterIconBG, filled.characterIcon);
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    // The same line template is handed to the new-order, in-delivery and completed cards. A change
    // made to it shows in the food lines of all three.
    filled.orderUIToInstantiate = line;
    // The ad request is given to the card as a function, as it is on the next-order and no-drone
    // cards, so the request used by all three is chosen in this builder.
    filled.showRewardAd = &AdsManager::RequestRewardAd;
    const auto self = DroneCardRef(filled);
    filled.acceptButton = SceneWidgets::Button(card.transform(), layout.accept);
    filled.acceptButton->onClick.AddPersistent([self] {
        if (self) self->AcceptButtonClicked();
    });
    filled.acceptWithADButton = SceneWidgets::Button(card.transform(), layout.acceptWithAd);
    filled.acceptWithADButton->onClick.AddPersistent([self] {
        if (self) self->AcceptWithAdButtonClicked();
    });
    // The arrows are not stored in the container. Their click handlers are the only link between
    // them and the card.
    SceneWidgets::Button(card.transform(), layout.leftArrow).onClick.AddPersistent([self] {
        if (self) self->LeftArrowClicked();
    });
    SceneWidgets::Button(card.transform(), layout.rightArrow).onClick.AddPersistent([self] {
        if (self) self->RightArrowClicked();
    });
    // A click takes two steps: the engine button calls ButtonClicked on the portrait component,
    // and that component's OnButtonClickEvent is bound to SwitchCharacter. The order of
    // portraitButtons in the data decides which character each button selects.
    for (std::size_t i = 0; i < layout.portraitButtons.size(); ++i) {
        Engine::Button& button = SceneWidgets::Button(card.transform(), layout.portraitButtons[i]);
        auto& portrait = button.gameObject().AddComponent<NewOrderUICharactersButtons>();
        // The button's own image serves as the portrait's background, so no separate picture is
        // made for it.
        portrait.characterIconBG = button.GetComponent<Engine::Image>();
        portrait.characterIcon = SceneWidgets::Picture(button.transform(), layout.portraitButtonIcon);
        // Copied for the handler because i changes with each pass. The third button, for instance,
        // keeps index 2 and calls SwitchCharacter(2).
        const auto index = static_cast<std::int32_t>(i);
        portrait.OnButtonClickEvent.AddPersistent([self, index] {
            if (self) self->SwitchCharacter(index);
        });
        const auto portraitRef = DroneCardRef(portrait);
        button.onClick.AddPersistent([portraitRef] {
            if (portraitRef) portraitRef->ButtonClicked();
        });
        filled.newOrderUICharactersButtons.emplace_back(portrait);
    }
    panel.newOrderUI = card;
}

// Shows progress only: the delivered total and a bar beside the food lines. It has no buttons, so
// it needs no ref to itself for handlers.
void BuildDroneInDeliveryCard(GameObject& holder, const DroneOrdersData& data, GameObject& line, DroneDeliveryOrderUIManager& panel) {
    const OrdersCardData& layout = data.droneCards.inDelivery;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "DroneInDeliveryCard");
    auto& filled = card.AddComponent<DDInDeliveryOrderUIElementsContainer>();
    DroneCardPortrait(card, layout, filled.characterIconBG, filled.characterIcon);
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    filled.orderUIToInstantiate = line;
    filled.totalFoodDeliveredText = SceneWidgets::Label(card.transform(), layout.total);
    filled.porgressBar = OrdersCardWidgets::ProgressBar(card, layout);
    panel.inDeliveryUI = card;
}

// The claim buttons are made by the shared ClaimButtons helper, which gets the container to work
// on. The gem price is stored in the container before that call.
void BuildDroneCompletedCard(GameObject& holder, const DroneOrdersData& data, GameObject& line, DroneDeliveryOrderUIManager& panel) {
    const OrdersCardData& layout = data.droneCards.completed;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "DroneCompletedCard");
    auto& filled = card.AddComponent<DDOrderCompletedUIElementsContainer>();
    filled.gemsCost = data.gemsCost;
    DroneCardPortrait(card, layout, filled.characterIconBG, filled.characterIcon);
    filled.cashCountText = SceneWidgets::Label(card.transform(), layout.cash);
    filled.foodUIsParent = OrdersCardWidgets::Lines(card, layout, data.lineSpacing);
    filled.orderUIToInstantiate = line;
    OrdersCardWidgets::ClaimButtons(card, layout, filled);
    panel.orderCompletedUI = card;
}

// Takes no line template, unlike the three cards before it, because it lists no food: it has a
// text and a skip button.
void BuildDroneNextOrderCard(GameObject& holder, const DroneOrdersData& data, DroneDeliveryOrderUIManager& panel) {
    const OrdersCardData& layout = data.droneCards.nextOrder;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "DroneNextOrderCard");
    auto& filled = card.AddComponent<DDNextOrderInUIElementsContainer>();
    filled.nextOrderInText = SceneWidgets::Label(card.transform(), layout.text);
    filled.showRewardAd = &AdsManager::RequestRewardAd;
    const auto self = DroneCardRef(filled);
    filled.skipButton = SceneWidgets::Button(card.transform(), layout.skip);
    filled.skipButton->onClick.AddPersistent([self] {
        if (self) self->SkipButtonClicked();
    });
    panel.nextOrderInUI = card;
}

// Offers three ways on when no drone is free: pay gems, watch a video or go and hire drones. Only
// the gems button is kept in the container; the other two are reached through their click handlers
// alone.
void BuildDroneNoDroneCard(GameObject& holder, const DroneOrdersData& data, DroneDeliveryOrderUIManager& panel) {
    const OrdersCardData& layout = data.droneCards.noDrone;
    GameObject& card = OrdersCardWidgets::CardRoot(holder, layout, "NoDroneCard");
    auto& filled = card.AddComponent<DDNoDroneAvailableUIElemensContainer>();
    filled.gemsCost = data.noDroneGemsCost;
    filled.noDroneText = SceneWidgets::Label(card.transform(), layout.text);
    filled.showRewardAd = &AdsManager::RequestRewardAd;
    const auto self = DroneCardRef(filled);
    filled.gemsButton = SceneWidgets::Button(card.transform(), layout.gemsSkip);
    filled.gemsButton->onClick.AddPersistent([self] {
        if (self) self->GemsSkipButtonPressed();
    });
    SceneWidgets::Button(card.transform(), layout.videoSkip).onClick.AddPersistent([self] {
        if (self) self->ADSkipButtonPressed();
    });
    SceneWidgets::Button(card.transform(), layout.hire).onClick.AddPersistent([self] {
        if (self) self->HireDronesButtonClicked();
    });
    panel.droneNotAvailableUI = card;
}

// The drone tab of the Orders panel: its card list and templates, the tab's
// events and the pop-up on the HUD.
void BuildDroneTab(Engine::World& world, GameObject& hud, const DroneOrdersData& data, DroneDeliveryOrderUIManager& panel) {
    OrdersPanel* ordersPanel = world.FindObjectOfType<OrdersPanel>(true);
    UITabSwitcher* tabs = ordersPanel ? ordersPanel->uITabSwitcher.Get() : nullptr;
    // Both tabs are indexed further down, and the size is tested against DriveThruTab. That covers
    // DroneTab too as long as its index is not the higher one, so keep this in mind when the tab
    // order changes. The size test must stay ahead of the access to tabContents.
    if (tabs == nullptr || tabs->tabs.size() <= static_cast<std::size_t>(OrdersPanel::DriveThruTab) ||
        !tabs->tabs[OrdersPanel::DroneTab].tabContents) {
        Engine::Log::Warning("Drone delivery: no Orders panel with a drone tab; its cards are not shown");
        return;
    }
    GameObject& page = *tabs->tabs[OrdersPanel::DroneTab].tabContents;
    Engine::RectTransform& list = SceneWidgets::Rect(page.transform(), data.cardList);
    list.gameObject().AddComponent<Engine::VerticalLayoutGroup>().SetSpacing(data.cardSpacing);
    list.gameObject().AddComponent<Engine::Mask>();
    panel.uiParent = list.gameObject();
    Engine::Ref<DroneDeliveryOrderUIManager> panelRef(panel);
    // The event belongs to the Orders panel and the handler to the drone panel, so the handler
    // holds a ref and does nothing when that ref is empty.
    tabs->tabs[OrdersPanel::DroneTab].onSwitchEvent.AddPersistent([panelRef] {
        if (panelRef) panelRef->TabSwitched();
    });
    // Opening the drive-thru tab is the signal that the drone tab was left, which is why the drone
    // panel listens to its neighbour's event.
    tabs->tabs[OrdersPanel::DriveThruTab].onSwitchEvent.AddPersistent([panelRef] {
        if (panelRef) panelRef->TabClosed();
    });

    // The holder is switched off before any card is built under it, so the templates do not appear
    // on the Orders panel.
    GameObject& holder = world.CreateGameObject("DroneCardTemplates", &ordersPanel->transform());
    holder.SetActive(false);
    // Has to exist before the cards, since three of the builders below store it as their line
    // template.
    GameObject& line = OrdersCardWidgets::LineTemplate(holder, data.line);
    BuildDroneNewOrderCard(holder, data, line, panel);
    BuildDroneInDeliveryCard(holder, data, line, panel);
    BuildDroneCompletedCard(holder, data, line, panel);
    BuildDroneNextOrderCard(holder, data, panel);
    BuildDroneNoDroneCard(holder, data, panel);

    Engine::Ref<OrdersPanel> ordersRef(*ordersPanel);
    Engine::Button& popUp = SceneWidgets::Button(hud.transform(), data.dronePopUp);
    popUp.onClick.AddPersistent([ordersRef] {
        if (ordersRef) ordersRef->Open(OrdersPanel::DroneTab);
    });
    // The pop-up starts hidden. The panel receives its object on the next line and can switch it
    // on from there.
    popUp.gameObject().SetActive(false);
    panel.orderPopUp = popUp.gameObject();
}

// Replaces the drone customer pictures in the shared globals. A missing "hud" section or globals
// object ends it quietly, and Build goes on with the rest.
void FillDroneHudPictures(Engine::World& world, const SceneDataFile& file) {
    DroneHudData data;
    if (!file.ReadSection("hud", data)) return;
    GlobalVariablesContainer* globals = world.FindObjectOfType<GlobalVariablesContainer>(true);
    if (globals == nullptr) return;
    // One short list is enough for the warning, but the lists are still copied as they are. Three
    // portraits, for example, log the warning and leave three in the globals.
    if (data.newOrderUICharacterIcons.size() < 4 || data.newOrderUICharacterIconsSelectedBGs.size() < 4 ||
        data.newOrderUICharacterIconsUnselectedBGs.size() < 4)
        Engine::Log::Warning("Scene data: hud needs four drone customer portraits and four backgrounds of each kind");
    globals->newOrderUICharacterIcons = data.newOrderUICharacterIcons;
    globals->newOrderUICharacterIconsSelectedBGs = data.newOrderUICharacterIconsSelectedBGs;
    globals->newOrderUICharacterIconsUnselectedBGs = data.newOrderUICharacterIconsUnselectedBGs;
    globals->orderCharacterBg = data.orderCharacterBg;
    globals->orderVipCharacterBg = data.orderVipCharacterBg;
}

}  // namespace

// Everything that can stop the build is tested first: the section, the fleet manager and the data.
// Past those tests, a missing OrdersManger or "orders" section only leaves out its own part.
void DroneDeliverySceneBuilder::Build(Engine::Scene& scene, GameObject& hud, const SceneDataFile& file) {
    DroneDeliverySection data;
    if (!file.ReadSection("droneDelivery", data)) return;
    Engine::World& world = scene.world();
    DroneDeliveryManager* manager = world.FindObjectOfType<DroneDeliveryManager>(true);
    if (manager == nullptr) {
        Engine::Log::Error("Drone delivery: no fleet manager (the conveyor builds it); no drone delivery built");
        return;
    }
    const SaveDatasManager* save = world.FindObjectOfType<SaveDatasManager>(true);
    // Without save data the limit is 0, so any list of slots that is not empty is long enough.
    const std::int32_t maxDrones = save ? save->allSaveDatas.droneDatas.maxDronesCanBeHired : 0;
    if (!CheckDroneDeliveryData(data, maxDrones)) return;
    FillDroneHudPictures(world, file);

    GameObject& root = scene.CreateGameObject("DroneDelivery");
    // One inactive holder serves both the drone template and the order bubble's builder, so it is
    // made before either of them.
    GameObject& holder = Child(root, "Templates", {}, false);
    BuildDroneQueue(root, data);
    manager->droneQueueWaitPos = Child(root, "DroneQueueWaitPos", V(data.waitPosition)).transform();
    manager->foodDeliveryPos = Child(root, "FoodDeliveryPos", V(data.deliveryPosition)).transform();
    manager->dronePrefab = BuildDroneTemplate(holder, data.drone);
    // Appends to the manager's list, so colours it already holds keep their indices and these
    // follow in data order.
    for (const std::vector<float>& colour : data.droneColors) manager->droneColors.push_back(DroneColor(colour));
    GameObject& effect = Child(root, "UpgradeEffectPoint", V(data.effectTransform.position));
    effect.transform().SetRotation(Engine::Quaternion::Euler(0.0f, data.effectTransform.yaw, 0.0f));
    manager->effectTransform = effect.transform();

    // Built ahead of the panel, which needs a ref to the bubble as well as to the fleet manager.
    CustomerOrderUIManager& bubble = OrderBubbleBuilder::Build(root, holder, data.bubble, "DroneOrderCanvas", "DroneOrderLine");
    auto& panel = Child(root, "DroneOrderPanel").AddComponent<DroneDeliveryOrderUIManager>();
    panel.customerOrderUIManager = bubble;
    panel.droneDeliveryManager = *manager;
    // OrdersManger holds the panel through the IOrderChannelPanel interface, so the pointer is
    // converted to that base before the ref is made.
    if (OrdersManger* orders = world.FindObjectOfType<OrdersManger>(true))
        orders->droneDeliveryOrderUIManager = Engine::Ref<IOrderChannelPanel>(static_cast<IOrderChannelPanel*>(&panel));

    // The tab comes last because it fills in the panel created above. Without the section the
    // queue, the drone template and the bubble still stand, but the panel gets no cards and no
    // pop-up.
    DroneOrdersData orders;
    if (file.ReadSection("orders", orders)) BuildDroneTab(world, hud, orders, panel);
}

}  // namespace Game
