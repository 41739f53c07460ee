/*
 * Builds the offers and hands them to the RvManager already in the scene: popups, a bus with its
 * path, side buttons and two tappable signs. Build stops if the section or the manager is missing.
 * BuildOfferPopup makes the parts all popups share, and its callers add labels, pictures and
 * further buttons. The bus and its popup have to be ready before the side buttons, because the
 * GetCustomersRV button refers to both. The signs come last and depend only on the kiosk and
 * packing managers.
 */
#include "game/scene/OffersSceneBuilder.h"

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/scene/GameCoreSceneData.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/upgrades/rv/AddParkingSlotRv.h"
#include "game/upgrades/rv/AddSeatRV.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/MysteriousInvestorPopUp.h"
#include "game/upgrades/rv/BusController.h"
#include "game/upgrades/rv/UnlimitedPackagingSuppliesPopUp.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"
#include "game/upgrades/rv/FreeCashOrGems.h"
#include "game/upgrades/rv/GetCustomersPopUp.h"
#include "game/upgrades/rv/GetCustomersRV.h"
#include "game/upgrades/rv/NoMachineBreakRV.h"
#include "game/upgrades/rv/RVPulsate.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/TwoXProductionSpeed.h"
#include "game/upgrades/rv/TwoxEarnings.h"
#include "game/upgrades/rv/RvWorldOfferTap.h"
#include "game/upgrades/rv/TwoxOrderMachineSpeedRv.h"
#include "game/upgrades/rv/TwoxPackagingWorkerSpeedRV.h"

namespace Game {
namespace {

// The widgets all offer popups share. An unnamed title or gems button is not built; the panel, the
// video button and the close button are built without such a test, so they need to be described.
struct OfferPopupData {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget videoButton;
    SceneWidget gemsButton;
    SceneWidget closeButton;
    std::int64_t gemsCost = RvPopup::DefaultGemsCost;
    ENGINE_FIELDS(OfferPopupData, panel, title, videoButton, gemsButton, closeButton, gemsCost)
};

// Each list needs exactly three numbers; otherwise the place that reads it uses its own fallback.
struct OfferSignData {
    // Read only when Build makes the kiosk sign itself. The packing sign keeps the place it
    // already has.
    std::vector<float> position;
    std::vector<float> colliderSize;
    ENGINE_FIELDS(OfferSignData, position, colliderSize)
};

// A side offer button, named after its class (`type`).
struct OfferSideButtonData {
    std::string type;
    SceneWidget button;
    SceneWidget rewardText;
    // Read only for FreeCashOrGems, as rvType is only for TwoxEarnings. Both are cast straight to
    // the enum of that class.
    std::int32_t rewardType = 0;
    std::int32_t rvType = 0;
    ENGINE_FIELDS(OfferSideButtonData, type, button, rewardText, rewardType, rvType)
};

struct OfferBusData {
    // One inner list of three numbers per point, in the order the path gets them.
    std::vector<std::vector<float>> path;
    float stopPoint = 0.5f;
    std::vector<float> customerSpawnPoint;
    std::vector<float> size;
    ENGINE_FIELDS(OfferBusData, path, stopPoint, customerSpawnPoint, size)
};

struct OfferBusPopupData {
    OfferPopupData popup;
    SceneWidget videoRewardText;
    SceneWidget gemsRewardText;
    ENGINE_FIELDS(OfferBusPopupData, popup, videoRewardText, gemsRewardText)
};

// A popup's labels, picture and buttons beyond the common ones; those
// without a name are left out.
struct OfferDetailsData {
    OfferPopupData popup;
    SceneWidget text;
    SceneWidget picture;
    SceneWidget freeButton;
    SceneWidget timer;
    std::vector<SceneWidget> rewardLabels;
    ENGINE_FIELDS(OfferDetailsData, popup, text, picture, freeButton, timer, rewardLabels)
};

struct OfferInvestorData {
    OfferPopupData popup;
    std::vector<SceneWidget> rewardLabels;
    // Replaces the gemsCost of the common popup data, so for this offer that other value has no
    // effect.
    std::int64_t diamondCost = RvPopup::DefaultGemsCost;
    std::int64_t rewardCostMultiplier = 25;
    ENGINE_FIELDS(OfferInvestorData, popup, rewardLabels, diamondCost, rewardCostMultiplier)
};

// The members that describe popups carry the name of the popup class they set up.
struct OffersData {
    float mainRvPopDelay = 300.0f;
    float mysteriousPopDelay = 240.0f;
    OfferPopupData TwoxOrderMachineSpeedRv;
    OfferPopupData TwoxPackagingWorkerSpeedRV;
    OfferBusPopupData GetCustomersPopUp;
    OfferDetailsData AutoProductionRvPopup;
    OfferDetailsData UnlimitedSuppliesPopUp;
    OfferPopupData UnlimitedPackagingSuppliesPopUp;
    OfferDetailsData VipCustomerRvPopup;
    OfferInvestorData MysteriousInvestorPopUp;
    OfferDetailsData AddSeatRV;
    OfferDetailsData AddParkingSlotRv;
    // Sprites by food index, 0 to 9.
    std::vector<std::string> autoProductionPictures;
    std::vector<std::string> unlimitedSupplyPictures;
    OfferBusData bus;
    OfferSignData kioskWorldButton;
    OfferSignData packingWorldButton;
    SceneWidget sideRvHolder;
    // The order is kept in the manager's sideRvs, which gets one slot per entry.
    std::vector<OfferSideButtonData> sideRvs;
    ENGINE_FIELDS(OffersData, mainRvPopDelay, mysteriousPopDelay, TwoxOrderMachineSpeedRv, TwoxPackagingWorkerSpeedRV,
                  GetCustomersPopUp, AutoProductionRvPopup, UnlimitedSuppliesPopUp, UnlimitedPackagingSuppliesPopUp,
                  VipCustomerRvPopup, MysteriousInvestorPopUp, AddSeatRV, AddParkingSlotRv, autoProductionPictures,
                  unlimitedSupplyPictures, bus, kioskWorldButton, packingWorldButton, sideRvHolder, sideRvs)
};

// All or nothing: {1, 2, 3} becomes that vector, while {1, 2} or an empty list gives the whole
// fallback and is not filled up.
Engine::Vector3 OffersVector(const std::vector<float>& v, Engine::Vector3 fallback) {
    return v.size() == 3 ? Engine::Vector3{v[0], v[1], v[2]} : fallback;
}

// The popup object is named after its class, its buttons after their role.
template <class Popup>
Popup& BuildOfferPopup(Engine::GameObject& hud, const OfferPopupData& data, Engine::Text** title = nullptr) {
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::GameObject& object = fader.gameObject();
    Engine::Text* titleText = data.title.name.empty() ? nullptr : &SceneWidgets::Label(object.transform(), data.title);
    // Written on every call, with null when there is no title, so a caller that reuses one
    // variable never keeps the title of the popup before.
    if (title != nullptr) *title = titleText;
    auto& popup = object.AddComponent<Popup>();
    popup.canvasGroupDoFader = fader;
    popup.canvasGroup = fader.canvasGroup;
    popup.videoButton = SceneWidgets::Button(object.transform(), data.videoButton);
    // The field stays unset when the data names no gems button, so the popup then has only its
    // video and close buttons.
    if (!data.gemsButton.name.empty()) popup.gemsButton = SceneWidgets::Button(object.transform(), data.gemsButton);
    popup.closeButton = SceneWidgets::Button(object.transform(), data.closeButton);
    popup.gemsCost = data.gemsCost;
    return popup;
}

// Makes the label under the popup's own object, or returns null for an unnamed widget so that
// optional labels cost the caller no test of the name.
Engine::Text* OffersLabel(Engine::Component& popup, const SceneWidget& widget) {
    return widget.name.empty() ? nullptr : &SceneWidgets::Label(popup.transform(), widget);
}

// Same rule as OffersLabel, for a picture.
Engine::Image* OffersPicture(Engine::Component& popup, const SceneWidget& widget) {
    return widget.name.empty() ? nullptr : &SceneWidgets::Picture(popup.transform(), widget);
}

// Same rule again, for a button. Callers check the result before they touch its object.
Engine::Button* OffersButton(Engine::Component& popup, const SceneWidget& widget) {
    return widget.name.empty() ? nullptr : &SceneWidgets::Button(popup.transform(), widget);
}

// The popups set up for a machine, a supply or a customer.
void BuildOffersDetailedPopups(Engine::World& world, Engine::GameObject& hud, const OffersData& data, RvManager& offers) {
    // Shared by the two popups below that keep their title; each call sets it anew.
    Engine::Text* title = nullptr;
    auto& autoProduction = BuildOfferPopup<AutoProductionRvPopup>(hud, data.AutoProductionRvPopup.popup, &title);
    autoProduction.titleText = title;
    autoProduction.descriptionText = OffersLabel(autoProduction, data.AutoProductionRvPopup.text);
    autoProduction.machineImage = OffersPicture(autoProduction, data.AutoProductionRvPopup.picture);
    autoProduction.freeButton = OffersButton(autoProduction, data.AutoProductionRvPopup.freeButton);
    // Built but hidden, and the popup keeps the reference. The test is needed because the data may
    // leave the button out.
    if (Engine::Button* free = autoProduction.freeButton.Get()) free->gameObject().SetActive(false);
    offers.autoProductionRvPopup = autoProduction.gameObject();

    auto& supplies = BuildOfferPopup<UnlimitedSuppliesPopUp>(hud, data.UnlimitedSuppliesPopUp.popup, &title);
    supplies.titleText = title;
    supplies.descriptionText = OffersLabel(supplies, data.UnlimitedSuppliesPopUp.text);
    supplies.supplyImage = OffersPicture(supplies, data.UnlimitedSuppliesPopUp.picture);
    offers.unlimitedSuppliesPopUp = supplies.gameObject();

    auto& packaging = BuildOfferPopup<UnlimitedPackagingSuppliesPopUp>(hud, data.UnlimitedPackagingSuppliesPopUp);
    offers.unlimitedPackagingSupplyPopup = packaging.gameObject();
    // The storage room has its own button for this popup. When the room or the button is absent,
    // no listener is added and the popup itself is still built.
    if (StorageRoomManager* storage = world.FindObjectOfType<StorageRoomManager>(true); storage && storage->unlimitedButton) {
        // Captured by value, since the listener outlives this function's locals; it checks the Ref
        // before it shows the popup.
        Engine::Ref<Engine::GameObject> popup(packaging.gameObject());
        storage->unlimitedButton->onClick.AddPersistent([popup] {
            if (popup) popup->SetActive(true);
        });
    }

    auto& vip = BuildOfferPopup<VipCustomerRvPopup>(hud, data.VipCustomerRvPopup.popup);
    vip.timerText = OffersLabel(vip, data.VipCustomerRvPopup.timer);
    vip.freeButton = OffersButton(vip, data.VipCustomerRvPopup.freeButton);
    if (Engine::Button* free = vip.freeButton.Get()) free->gameObject().SetActive(false);
    offers.vipCustomerRvPopup = vip.gameObject();

    auto& investor = BuildOfferPopup<MysteriousInvestorPopUp>(hud, data.MysteriousInvestorPopUp.popup);
    // Has to come after BuildOfferPopup, which has just set gemsCost from the common data.
    investor.gemsCost = data.MysteriousInvestorPopUp.diamondCost;
    investor.rewardCostMultiplier = data.MysteriousInvestorPopUp.rewardCostMultiplier;
    // Unnamed labels are skipped and leave no gap: if the second of three has no name, the third
    // becomes rewardTexts[1].
    for (const SceneWidget& widget : data.MysteriousInvestorPopUp.rewardLabels)
        if (Engine::Text* text = OffersLabel(investor, widget)) investor.rewardTexts.emplace_back(*text);
    offers.mysteriousInvestorRvPopup = investor.gameObject();

    auto& seat = BuildOfferPopup<AddSeatRV>(hud, data.AddSeatRV.popup);
    seat.messageText = OffersLabel(seat, data.AddSeatRV.text);
    offers.addSeatRVPopUp = seat.gameObject();
    auto& slot = BuildOfferPopup<AddParkingSlotRv>(hud, data.AddParkingSlotRv.popup);
    slot.messageText = OffersLabel(slot, data.AddParkingSlotRv.text);
    offers.addParkingSlotRvPopUp = slot.gameObject();

    // Optional: in a scene without the container the two picture lists are simply not passed on.
    if (GlobalVariablesContainer* registry = world.FindObjectOfType<GlobalVariablesContainer>(true)) {
        registry->autoProductionMahcinesIcons = data.autoProductionPictures;
        registry->unlimitedSupplyIcons = data.unlimitedSupplyPictures;
    }
}

// Hidden until the grant; it drives its path and lets its customers out at the stop.
BusController& BuildOffersBus(Engine::Scene& scene, const OfferBusData& data) {
    // The path has an object of its own, so hiding the bus at the end does not hide the path it
    // follows.
    Engine::GameObject& road = scene.CreateGameObject("BusPath");
    std::vector<Engine::Vector3> points;
    // A point without three numbers turns into the default vector and is not dropped, so the
    // number of points stays as authored.
    for (const auto& point : data.path) points.push_back(OffersVector(point, {}));
    auto& path = road.AddComponent<Engine::SplinePath>(points, false);
    Engine::GameObject& object = scene.CreateGameObject("Bus");
    // A size without three numbers falls back to 2.5 by 3 by 8.
    SceneBuild::StandingLook(object, "Bus", OffersVector(data.size, {2.5f, 3.0f, 8.0f}));
    auto& follower = object.AddComponent<Engine::SplineFollower>();
    follower.SetPath(&path);
    follower.SetLookAt(Engine::SplineFollower::LookAt::Forward);
    auto& bus = object.AddComponent<BusController>();
    bus.splineFollower = follower;
    bus.stopPoint = data.stopPoint;
    // A separate object and not a child of the bus, so the point stays where the data puts it
    // while the bus drives.
    Engine::GameObject& spawn = scene.CreateGameObject("BusCustomerSpawnPoint");
    spawn.transform().SetPosition(OffersVector(data.customerSpawnPoint, {}));
    bus.customerSpawnPoint = spawn;
    object.SetActive(false);
    return bus;
}

template <class Side>
Side& AddOffersSideButton(Engine::GameObject& object) {
    return object.AddComponent<Side>();
}

// The side buttons rest at x 0 in their holder at the right edge.
void BuildOffersSideButtons(Engine::GameObject& hud, const OffersData& data, RvManager& offers,
                            GetCustomersPopUp& busPopup) {
    // A copy, because the data is const and the holder may need the default name set below.
    SceneWidget holderWidget = data.sideRvHolder;
    if (holderWidget.name.empty()) holderWidget.name = "SideRvs";
    Engine::RectTransform& holder = SceneWidgets::Rect(hud.transform(), holderWidget);
    for (const OfferSideButtonData& side : data.sideRvs) {
        SceneWidget widget = side.button;
        // Gives the button a name even if the data has none, so buttons without one are called
        // after their offer type.
        if (widget.name.empty()) widget.name = side.type;
        Engine::Button& button = SceneWidgets::Button(holder.transform(), widget);
        Engine::GameObject& object = button.gameObject();
        // Each known type sets this and the last branch leaves through continue, so it is not null
        // when the shared wiring below uses it.
        RvSideButton* offer = nullptr;
        if (side.type == "TwoXProductionSpeed") {
            offer = &AddOffersSideButton<TwoXProductionSpeed>(object);
        } else if (side.type == "TwoxEarnings") {
            auto& earnings = AddOffersSideButton<TwoxEarnings>(object);
            earnings.rvType = static_cast<TwoxEarnings::RVType>(side.rvType);
            offer = &earnings;
        } else if (side.type == "NoMachineBreakRV") {
            offer = &AddOffersSideButton<NoMachineBreakRV>(object);
        } else if (side.type == "FreeCashOrGems") {
            // The concrete type is needed for the reward fields; the base pointer used below gives
            // access only to the common ones.
            auto& free = AddOffersSideButton<FreeCashOrGems>(object);
            free.rewardType = static_cast<FreeCashOrGems::RewardType>(side.rewardType);
            free.rewardText = OffersLabel(free, side.rewardText);
            offer = &free;
        } else if (side.type == "GetCustomersRV") {
            auto& customers = AddOffersSideButton<GetCustomersRV>(object);
            customers.getCustomersPopUp = busPopup.gameObject();
            customers.bus = busPopup.bus;
            offer = &customers;
        } else {
            Engine::Log::Error("Offers: no side offer \"" + side.type + "\"; its place stays empty");
            object.SetActive(false);
            // An empty reference keeps the later offers at their index: if the second entry has an
            // unknown type, the third still lands at index 2. The button made for it stays in the
            // holder, hidden.
            offers.sideRvs.emplace_back();
            continue;
        }
        // Wiring common to all side offers, done once after the type has been chosen.
        offer->thisRT = object.GetComponent<Engine::RectTransform>();
        offer->button = button;
        object.AddComponent<RVPulsate>();
        // Each side button starts hidden, and the manager receives the object to refer to it.
        object.SetActive(false);
        offers.sideRvs.emplace_back(object);
    }
}

// Raises the collider's centre by half its height so the box stands on the sign's origin. With the
// fallback height of 1 the centre is at y 0.5 and the box reaches from 0 to 1.
void MakeSignTappable(Engine::GameObject& sign, const OfferSignData& data, RvWorldOfferTap::Offer offer) {
    const Engine::Vector3 size = OffersVector(data.colliderSize, {1.0f, 1.0f, 0.2f});
    sign.AddComponent<Engine::BoxCollider>(Engine::Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    sign.AddComponent<RvWorldOfferTap>().offer = offer;
}

}  // namespace

void OffersSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    OffersData data;
    if (!file.ReadSection("offers", data)) return;
    // The scene is not awake yet: the single instances are found, not read.
    Engine::World& world = scene.world();
    RvManager* offers = world.FindObjectOfType<RvManager>(true);
    // Tested before anything is made, so a scene without the manager gets no popups that nothing
    // refers to.
    if (offers == nullptr) {
        Engine::Log::Error("Scene has no offer scheduler; offers left out");
        return;
    }
    offers->mainRvPopDelay = data.mainRvPopDelay;
    offers->mysteriousPopDelay = data.mysteriousPopDelay;
    offers->TwoxOrderMachineSpeedRvPopup =
        BuildOfferPopup<TwoxOrderMachineSpeedRv>(hud, data.TwoxOrderMachineSpeedRv).gameObject();
    offers->TwoxPackagingWorkerSpeedRvPopup =
        BuildOfferPopup<TwoxPackagingWorkerSpeedRV>(hud, data.TwoxPackagingWorkerSpeedRV).gameObject();

    BuildOffersDetailedPopups(world, hud, data, *offers);
    auto& busPopup = BuildOfferPopup<GetCustomersPopUp>(hud, data.GetCustomersPopUp.popup);
    // Must be set before BuildOffersSideButtons runs, which takes busPopup.bus for the
    // GetCustomersRV button.
    busPopup.bus = BuildOffersBus(scene, data.bus);
    busPopup.videoRewardText = OffersLabel(busPopup, data.GetCustomersPopUp.videoRewardText);
    busPopup.gemsRewardText = OffersLabel(busPopup, data.GetCustomersPopUp.gemsRewardText);
    BuildOffersSideButtons(hud, data, *offers, busPopup);

    if (OrderAndPayMachineManager* kiosks = world.FindObjectOfType<OrderAndPayMachineManager>(true)) {
        // A sign the kiosks already have is kept where it is, and only the tap handling below is
        // added to it.
        if (!kiosks->RvWorldButton) {
            // Placed over the first kiosk when the queue is full.
            Engine::GameObject& holder = scene.CreateGameObject("KioskSpeedRvWorldButtonHolder");
            Engine::GameObject& sign = scene.CreateGameObject("KioskSpeedRvWorldButton");
            // The authored position is an offset inside the holder, so moving the holder carries
            // the sign along with that offset intact.
            sign.transform().SetParent(&holder.transform(), false);
            sign.transform().SetLocalPosition(OffersVector(data.kioskWorldButton.position, {0.0f, 0.0f, 0.0f}));
            // The look gets the same size and the same fallback as the collider in
            // MakeSignTappable; change the two together.
            SceneBuild::StandingLook(sign, "RvWorldButton", OffersVector(data.kioskWorldButton.colliderSize, {1.0f, 1.0f, 0.2f}));
            sign.SetActive(false);
            kiosks->RvWorldButton = sign;
        }
        // Runs for a found sign and for one just made, since RvWorldButton is set in both cases.
        MakeSignTappable(*kiosks->RvWorldButton, data.kioskWorldButton, RvWorldOfferTap::Offer::KioskSpeed);
    }
    // Unlike for the kiosks, no sign is made here: a packing area without one gets no tappable
    // offer.
    if (PackingAreaDataManager* packing = world.FindObjectOfType<PackingAreaDataManager>(true); packing && packing->RvWorldButton)
        MakeSignTappable(*packing->RvWorldButton, data.packingWorldButton, RvWorldOfferTap::Offer::PackingSpeed);
}

}  // namespace Game
