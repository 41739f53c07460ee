/*
 * Leads through two purchases, an area and a first drone, and starts at whichever is still open.
 * Execute compares the cash with what is left to buy, then waits for the area's sign or goes
 * straight to AfterBuyingArea. That opens the delivery panel, whose opening leads to the hire, and
 * the hire leads through a delay to ShowOrders and AfterOpeningOrders. Each wait ends in a
 * callback that tests its Ref to this step first. The hire button is shifted on the way and must
 * be put back in ShowOrders.
 */
#include "game/ftue/steps/DroneDeliveryFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrdersPanel.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

namespace Game {

void DroneDeliveryFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::FadeThenButtonsOff;
    frame.images = true;
    frame.supply = true;
    Engine::Ref<DroneDeliveryFTUE> self(this);
    // Kept in the frame and run when the frame asks for it, so it tests the Ref before it touches
    // the focus point.
    frame.camera = [self] {
        if (!self) return;
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
        TutorialCameraMoves::FocusOn(self->droneDeliveryFocusPoint.Get());
    };
}

// Without a save manager this answers no, so Execute does not take the tutorial for finished on
// missing data.
bool DroneDeliveryFTUE::DroneHired() const {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr && save->allSaveDatas.droneDatas.numberOfDroneHired > 0;
}

// Gives 0 when there is no save or no price list, and then only the area's price counts in
// Execute. The empty test must come first, as front() on an empty list is undefined.
double DroneDeliveryFTUE::FirstDroneCost() const {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr || save->allSaveDatas.droneDatas.dronCosts.empty()) return 0.0;
    return static_cast<double>(save->allSaveDatas.droneDatas.dronCosts.front());
}

void DroneDeliveryFTUE::FindParts() {
    if (!droneDeliveryFocusPoint)
        if (const CameraFocusOnPoints* points = CameraFocusOnPoints::Instance())
            droneDeliveryFocusPoint = points->droneDeliveryFocusPoint;
    if (const OrdersPanel* orders = OrdersPanel::Instance()) {
        if (!canvasGroupDoFader) canvasGroupDoFader = orders->canvasGroupDoFader;
        if (!orderTabSwitcher) orderTabSwitcher = orders->uITabSwitcher;
    }
    // Other panels share this type, so the object's name decides. The search does not stop at a
    // match: with two of that name, the last one found is kept.
    if (!deliverySlideInOutPanel)
        for (SlideInAndOutUIPanel* panel : world().FindObjectsOfType<SlideInAndOutUIPanel>(true))
            if (panel->gameObject().name() == DeliveryPanelName) deliverySlideInOutPanel = *panel;
    // Has to follow the panel search, because the tab switcher is read from the panel found there.
    if (!deliveryTabSwitcher && deliverySlideInOutPanel)
        deliveryTabSwitcher = deliverySlideInOutPanel->GetComponent<UITabSwitcher>();
    // The button and its highlight target come from the same row, so the mask and the hand point
    // at one place. If the button was set beforehand, the search is skipped and the highlight
    // target stays as it was.
    if (!hireDroneButton)
        for (DroneUpgradeUIElementsContainer* row : world().FindObjectsOfType<DroneUpgradeUIElementsContainer>(true)) {
            if (row->upgradeType != DroneUpgradeUIElementsContainer::UpgradeType::HireDrones) continue;
            if (UpgradeUIElementWithProgressBar* widget = row->upgradeUIElementWithProgressBar.Get()) {
                hireDroneButton = widget->buyButton;
                hireDronHighlightTarget = widget->GetComponent<Engine::RectTransform>();
            }
        }
}

void DroneDeliveryFTUE::Execute() {
    FindParts();
    FTUEManager* ftue = FTUEManager::Instance();
    const PackingAreaDataManager* areas = PackingAreaDataManager::Instance();
    const bool areaOpen = areas != nullptr && areas->IsAreaUnlocked(AreaIndex);
    // Both must be done. An open area without a drone still needs the hire, and a drone without
    // the area still needs the purchase.
    if (areaOpen && DroneHired()) {
        // Bought and hired outside the tutorial: nothing left to lead to.
        world().prefs().SetInt(TutorialKeys::DroneDeliveryFTUEFinished, 1);
        if (ftue != nullptr) ftue->DroneDeliveryFTUEFinished();
        return;
    }
    PackageAreaBuyButton* sign = droneDeliveryAreaBuyButton.Get();
    const EconomyManager* wallet = EconomyManager::Instance();
    // Adds up only what is still to buy. With an area at 1000 and a first drone at 200, a new
    // player needs 1200, one with the area open needs 200, and one who already has a drone needs
    // 1000. The sum is checked before the area is bought, so paying for it cannot leave too little
    // for the drone.
    const double areaCost = areaOpen || sign == nullptr ? 0.0 : static_cast<double>(sign->costOfThisPackingArea);
    // A drone hired before the area leaves the area to buy, not the next, dearer drone.
    const double droneCost = DroneHired() ? 0.0 : FirstDroneCost();
    // A missing sign matters only while the area is closed, since an open area never uses it. The
    // 0 set for its price above is therefore never taken as a free area.
    if ((!areaOpen && sign == nullptr) || wallet == nullptr || wallet->CashCount() < areaCost + droneCost) {
        // A purchase the player cannot make would hold the screen for good: a later check asks again.
        ftueTriggerred = false;
        if (!cashShortLogged_) {
            cashShortLogged_ = true;
            Engine::Log::Info("Drone tutorial waits until the cash covers the area and a drone", name());
        }
        return;
    }
    frame.Enter(*this);
    if (areaOpen) {
        // The area is open already: straight to the hire, once the frame's
        // delayed panel closing has passed (it would close the delivery panel).
        Engine::Ref<DroneDeliveryFTUE> self(this);
        InvokeRealtime(FeatureTutorialFrame::CameraDelay + 0.1f, [self] {
            if (self) self->AfterBuyingArea();
        });
        return;
    }
    if (Engine::GameObject* lock = lockImage.Get()) lock->SetActive(false);
    if (Engine::GameObject* now = unlockNowText.Get()) now->SetActive(true);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(tapToUnlockDroneDelivery, nullptr, false, true, false, false);
    PointAtWorld(droneDeliveryBuyHandPos.Get(), false, {0.0f, 0.0f});
    if (box != nullptr) box->DisableChatSkip();
    // The sign cannot be null here: an open area has returned above, and a closed one without a
    // sign was put off before the frame was entered.
    sign->gameObject().SetActive(true);
    sign->SetEnabled(true);
    for (Engine::Collider* collider : sign->gameObject().GetComponents<Engine::Collider>()) collider->SetEnabled(true);
    Engine::Ref<DroneDeliveryFTUE> self(this);
    sign->AfterBuyingThisAreaFTUE = [self] {
        if (self) self->AfterBuyingArea();
    };
    TutorialCameraMoves::Refocus(*this, droneDeliveryFocusPoint);
}

// Sets the x offset instead of adding to it, so a repeated call with 150 still gives 150 and a
// call with 0 takes the shift away. The y offset is kept.
void DroneDeliveryFTUE::ShiftHireButton(float x) {
    Engine::Button* button = hireDroneButton.Get();
    Engine::RectTransform* rect = button != nullptr ? button->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    rect->SetOffsetMin({x, rect->offsetMin().y});
}

// Reached from the sign after a purchase, or from Execute's delayed call when the area was open
// already.
void DroneDeliveryFTUE::AfterBuyingArea() {
    HideHand();
    ShiftHireButton(HireButtonShift);
    Engine::Ref<DroneDeliveryFTUE> self(this);
    SlideInAndOutUIPanel* panel = deliverySlideInOutPanel.Get();
    // The callback is set before the button is clicked below, because the click may open the panel
    // at once and the opening would then go unnoticed.
    if (panel != nullptr)
        panel->OnPanelOpenActionFTUE = [self] {
            if (self) self->AfterOpeningDeliveryPanel();
        };
    else Missing("delivery upgrades panel");
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton("DeliveryUpgrades");
    if (!TutorialCameraMoves::ClickHud("DeliveryUpgrades")) Missing("DeliveryUpgrades button");
}

void DroneDeliveryFTUE::AfterOpeningDeliveryPanel() {
    CloseBox();
    if (DroneHired()) {
        // Hired before the area was bought: the hire the tutorial waits for is done.
        AfterHiringDrone();
        return;
    }
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr && hireDronHighlightTarget) ftue->ShowHighlightMaskPanel(*hireDronHighlightTarget);
    if (Engine::Button* hire = hireDroneButton.Get()) {
        hire->SetInteractable(true);
        PointAt(hire, false, {100.0f, -50.0f});
    } else {
        Missing("hire-drone button");
    }
    Engine::Ref<DroneDeliveryFTUE> self(this);
    // The next step waits for the hire itself and not for a tap on the button, so a tap that hires
    // nobody does not move the tutorial on.
    if (DroneDeliveryManager* drones = DroneDeliveryManager::Instance())
        drones->AfterHiringDroneFTUE = [self] {
            if (self) self->AfterHiringDrone();
        };
    if (UITabSwitcher* tabs = deliveryTabSwitcher.Get()) tabs->SwitchTab(DeliveryTab);
}

// Runs from the hire callback, or directly from AfterOpeningDeliveryPanel when a drone was there
// before. Both paths write the key and send the event here, so quitting before the Orders step
// does not lose them.
void DroneDeliveryFTUE::AfterHiringDrone() {
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    if (registry != nullptr) {
        registry->CloseAllPanels(false);
        registry->EnableOrDisableActiveHUDButtonsInteractable(false);
    }
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->OpenOrClosePanelHighlightPanel(false);
    Engine::Ref<DroneDeliveryFTUE> self(this);
    // Orders comes up 1 s after the panels are told to close, and the Ref covers the step being
    // destroyed in between.
    Invoke(OrdersStepDelay, [self] {
        if (self) self->ShowOrders();
    });
    world().prefs().SetInt(TutorialKeys::DroneDeliveryFTUEFinished, 1);
    GameAnalyticsController::NewDesignEvent(world(), DesignEvent);
}

void DroneDeliveryFTUE::ShowOrders() {
    // Undoes the shift of 150 from AfterBuyingArea; otherwise the hire button would stay displaced
    // after the tutorial.
    ShiftHireButton(0.0f);
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        registry->EnableOrDisableActiveHUDButtonsInteractable(false);
    ShowHudButtonTwice("Orders");
    // Follows the call that switches off the active HUD buttons, so that Orders can be tapped
    // while the others stay off.
    if (Engine::Button* orders = HudButton("Orders")) orders->SetInteractable(true);
    if (FTUEManager* ftue = FTUEManager::Instance()) PointAt(HudButton("Orders"), true, ftue->handOffsetForHudButton, true);
    Engine::Ref<DroneDeliveryFTUE> self(this);
    if (CanvasGroupDoFader* panel = canvasGroupDoFader.Get())
        panel->AfterFadingInFTUE = [self] {
            if (self) self->AfterOpeningOrders();
        };
    else Missing("Orders panel");
}

void DroneDeliveryFTUE::AfterOpeningOrders() {
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = false;
    TutorialCameraMoves::FocusOn(droneDeliveryFocusPoint.Get());
    // The frame gives the supply buttons back only once the supplies tutorial is done.
    frame.Leave(*this, "");
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->DroneDeliveryFTUEFinished();
    if (UITabSwitcher* tabs = orderTabSwitcher.Get()) tabs->SwitchTab(OrdersTab);
}

}  // namespace Game
