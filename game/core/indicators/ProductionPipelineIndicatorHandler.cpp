/*
 * Turns pipeline events into warning buttons on a sliding panel, and taps on those buttons into
 * the matching screen or camera move. Show and Disable calls keep lists of open problems for
 * supplies, machines and VIPs, and a button in those groups goes away only when its list is empty.
 * Each hide then checks whether the whole indicator UI can go too. Taps pass through Tap, which
 * runs the action and toggles the panel. Events are connected from OnEnable to OnDisable, while
 * the button listeners are added once in Start.
 */
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/HapticManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

// Keeps each key once, in the order first reported, so a repeated report changes nothing and a
// single removal clears it. The tap handlers rely on the order: front() is the problem that has
// been open longest.
bool AddIndicatorKey(std::vector<std::int32_t>& keys, std::int32_t key) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
    keys.push_back(key);
    return true;
}

void RemoveIndicatorKey(std::vector<std::int32_t>& keys, std::int32_t key) {
    if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) keys.erase(it);
}

}  // namespace

void ProductionPipelineIndicatorHandler::Awake() { Instance = this; }

void ProductionPipelineIndicatorHandler::OnDestroy() {
    // An instance that has already been replaced must not clear the field its successor now holds.
    if (Instance == this) Instance = nullptr;
}

void ProductionPipelineIndicatorHandler::OnEnable() {
    // Scoped, and dropped in OnDisable: a re-enable never doubles a handler and
    // the static events never reach a destroyed indicator.
    subscriptions_ = {
        FoodSupplyStack::OnStackEmpty.Subscribe([this](std::int32_t i) { ShowSupplyIndicator(i); }),
        FoodSupplyStack::OnGetSupply.Subscribe([this](std::int32_t i) { DisableSupplyIndicator(i); }),
        DrinkSupply::OnStackEmpty.Subscribe([this](std::int32_t i) { ShowSupplyIndicator(i); }),
        DrinkSupply::OnGetSupply.Subscribe([this](std::int32_t i) { DisableSupplyIndicator(i); }),
        StorageRoomManager::OnStackEmpty.Subscribe([this] { ShowPackgingSupplyIndicator(); }),
        StorageRoomManager::OnGetSupply.Subscribe([this] { DisablePackgingSupplyIndicator(); }),
        FoodProductionMachine::OnMachineBroken.Subscribe([this](std::int32_t i) { ShowMachineBrokenIndicator(i); }),
        FoodProductionMachine::OnMachineReapired.Subscribe([this](std::int32_t i) { DisableMachienBrokenIndicator(i); }),
        CustomerQueueManager::OnFiveCustomerWaiting.Subscribe([this] { ShowSeatIndicator(); }),
        CustomerQueueManager::OnLessThanFiveCustomerWaiting.Subscribe([this] { DisableSeatIndicator(); }),
    };
}

void ProductionPipelineIndicatorHandler::OnDisable() {
    // Only event delivery ends here. The key lists and the buttons keep their last state.
    for (Engine::Subscription& subscription : subscriptions_) subscription.Reset();
}

void ProductionPipelineIndicatorHandler::Start() {
    // Buttons left unassigned are skipped, so a scene may leave some of them out.
    const auto bind = [this](const Engine::Ref<Engine::Button>& button, void (ProductionPipelineIndicatorHandler::*tap)()) {
        if (Engine::Button* b = button.Get()) b->onClick.AddListener(this, tap);
    };
    bind(supplyIndcator, &ProductionPipelineIndicatorHandler::SupplyIndicatorClicked);
    bind(packgingSupplyIndicator, &ProductionPipelineIndicatorHandler::PackgingSupplyIndicatorClicked);
    bind(machineBreakIndicator, &ProductionPipelineIndicatorHandler::MachineBrokenIndicatorClicked);
    bind(vipIndicator, &ProductionPipelineIndicatorHandler::VipIndicatorClicked);
    bind(mainIndicatorButton, &ProductionPipelineIndicatorHandler::ScrollSidePanel);
    bind(seatIndicator, &ProductionPipelineIndicatorHandler::SeatIndicatorClicked);
}

void ProductionPipelineIndicatorHandler::SetButtonShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

bool ProductionPipelineIndicatorHandler::ButtonShown(const Engine::Ref<Engine::Button>& button) {
    // Reads the button's own flag, not its visibility in the hierarchy, so an inactive parent does
    // not make a raised warning look cleared.
    return button && button->gameObject().activeSelf();
}

void ProductionPipelineIndicatorHandler::ShowIndicator(const Engine::Ref<Engine::Button>& button) {
    SetButtonShown(button, true);
    if (Engine::GameObject* ui = indicatorUi.Get()) ui->SetActive(true);
}

// The button must go off before the check, which would otherwise still count it as shown and keep
// the UI open.
void ProductionPipelineIndicatorHandler::HideIndicator(const Engine::Ref<Engine::Button>& button) {
    SetButtonShown(button, false);
    CheckForDisableIndicatorUi();
}

// Leaves the UI on while at least one of the five warnings is shown. Once the last is gone it
// hides the UI and puts the panel in its closed position without a slide.
void ProductionPipelineIndicatorHandler::CheckForDisableIndicatorUi() {
    Engine::GameObject* ui = indicatorUi.Get();
    if (ui != nullptr) ui->SetActive(true);
    if (ButtonShown(supplyIndcator) || ButtonShown(machineBreakIndicator) || ButtonShown(vipIndicator) ||
        ButtonShown(packgingSupplyIndicator) || ButtonShown(seatIndicator))
        return;
    if (ui != nullptr) ui->SetActive(false);
    if (Engine::RectTransform* panel = indicatorsPanel.Get()) {
        // A slide still in progress would go on moving the panel after it is set to ClosedX.
        Engine::Tweens::Kill(*panel);
        panel->SetAnchoredPosition({ClosedX, 0.0f});
    }
    // Closed where it stands: the next tap of the main button opens it again.
    isPanelOpened = false;
}

void ProductionPipelineIndicatorHandler::ShowSupplyIndicator(std::int32_t supplyIndex) {
    AddIndicatorKey(stackOutOfSuppliesIndices, supplyIndex);
    ShowIndicator(supplyIndcator);
}

void ProductionPipelineIndicatorHandler::DisableSupplyIndicator(std::int32_t supplyIndex) {
    RemoveIndicatorKey(stackOutOfSuppliesIndices, supplyIndex);
    // With stores 2 and 5 empty, refilling 2 keeps the button up and refilling 5 then hides it.
    if (stackOutOfSuppliesIndices.empty()) HideIndicator(supplyIndcator);
}

void ProductionPipelineIndicatorHandler::ShowPackgingSupplyIndicator() { ShowIndicator(packgingSupplyIndicator); }

void ProductionPipelineIndicatorHandler::DisablePackgingSupplyIndicator() { HideIndicator(packgingSupplyIndicator); }

void ProductionPipelineIndicatorHandler::ShowMachineBrokenIndicator(std::int32_t machineIndex) {
    AddIndicatorKey(machineBrokenIndices, machineIndex);
    ShowIndicator(machineBreakIndicator);
}

void ProductionPipelineIndicatorHandler::DisableMachienBrokenIndicator(std::int32_t machineIndex) {
    RemoveIndicatorKey(machineBrokenIndices, machineIndex);
    // The button stands for all broken machines together, so it stays until the last of them is
    // repaired.
    if (machineBrokenIndices.empty()) HideIndicator(machineBreakIndicator);
}

UiGlowController* ProductionPipelineIndicatorHandler::SeatGlow() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr) return nullptr;
    // The list is indexed by seat count minus one: 4 seats use entry 3, while 1 seat gives 0 and
    // is turned away below. Widening to 64 bits first keeps the subtraction from overflowing at
    // the smallest 32-bit count.
    const std::int64_t index = static_cast<std::int64_t>(save->allSaveDatas.seatsSaveData.seatUnlockedCount) - 1;
    if (index < 1) return nullptr;
    if (index >= static_cast<std::int64_t>(uiGlowControllers.size())) {
        // Logged once per instance, because each show and hide of the seat warning comes through
        // here.
        if (!glowBoundsLogged_) {
            glowBoundsLogged_ = true;
            Engine::Log::Warning("Indicators: no seat glow for " + std::to_string(index + 1) + " seats", name());
        }
        return nullptr;
    }
    return uiGlowControllers[static_cast<std::size_t>(index)].Get();
}

void ProductionPipelineIndicatorHandler::ShowSeatIndicator() {
    ShowIndicator(seatIndicator);
    // The glow is an extra: the button is shown even when no glow matches the seat count.
    if (UiGlowController* glow = SeatGlow()) glow->StartGlow();
}

void ProductionPipelineIndicatorHandler::DisableSeatIndicator() {
    HideIndicator(seatIndicator);
    if (UiGlowController* glow = SeatGlow()) glow->StopGlow();
}

void ProductionPipelineIndicatorHandler::ShowVipIndicator(Customer& customer) {
    vipCustomers.emplace_back(customer);
    ShowIndicator(vipIndicator);
}

void ProductionPipelineIndicatorHandler::DisableVipIndicator(Customer& customer) {
    // Matched by address, so only this very customer is removed. One that is not listed removes
    // nothing, and the empty check still runs.
    const auto it = std::find_if(vipCustomers.begin(), vipCustomers.end(),
                                 [&customer](const Engine::Ref<Customer>& vip) { return vip.Get() == &customer; });
    if (it != vipCustomers.end()) vipCustomers.erase(it);
    if (vipCustomers.empty()) HideIndicator(vipIndicator);
}

void ProductionPipelineIndicatorHandler::ScrollSidePanel() {
    if (FTUEManager::StepShown()) return;
    Engine::RectTransform* panel = indicatorsPanel.Get();
    if (panel != nullptr) {
        // A tap during a slide drops the old tween, and the new one starts from wherever the panel
        // is.
        Engine::Tweens::Kill(*panel);
        Engine::Tweens::DOAnchorPosX(*panel, isPanelOpened ? ClosedX : OpenX, SlideSeconds);
    }
    // Flipped even without a panel, so the flag follows the taps and not the tween's progress.
    isPanelOpened = !isPanelOpened;
}

template <class Action>
void ProductionPipelineIndicatorHandler::Tap(Action action) {
    // The haptic follows the action even when the action found nothing to open. ScrollSidePanel
    // tests for a tutorial step again, so if the action itself brings one up, the panel stays as
    // it is.
    if (!FTUEManager::StepShown()) {
        action();
        if (HapticManager* haptics = HapticManager::Instance()) haptics->PlayLightViberation();
    }
    ScrollSidePanel();
}

void ProductionPipelineIndicatorHandler::SeatIndicatorClicked() {
    Tap([] {
        if (SeatsManager* seats = SeatsManager::Instance()) seats->FocusOnSeat();
    });
}

void ProductionPipelineIndicatorHandler::SupplyIndicatorClicked() {
    Tap([this] {
        SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
        // Opens the store that has been empty longest. Once it is refilled its key leaves the
        // list, and the next tap leads to the following one.
        if (supplies != nullptr && !stackOutOfSuppliesIndices.empty())
            supplies->OpenSupplyManagementUI(stackOutOfSuppliesIndices.front());
    });
}

void ProductionPipelineIndicatorHandler::PackgingSupplyIndicatorClicked() {
    Tap([] {
        if (StorageRoomManager* storage = StorageRoomManager::Instance) storage->OpenPackagingSupplyPanel();
    });
}

void ProductionPipelineIndicatorHandler::MachineBrokenIndicatorClicked() {
    Tap([this] {
        SaveDatasManager* save = SaveDatasManager::Instance();
        // While a repair is under way the tap only reports that the mechanic is busy. The return
        // leaves just this lambda, so Tap still plays the haptic and toggles the panel.
        if (save != nullptr && save->allSaveDatas.mechanicDatas.repairing) {
            if (NotEnoughMoneyPopUpManager* popups = NotEnoughMoneyPopUpManager::Instance()) popups->ShowMechanicIsBusyPopUp();
            return;
        }
        if (machineBrokenIndices.empty()) return;
        const std::int32_t first = machineBrokenIndices.front();
        FoodProductionManager* machines = FoodProductionManager::Instance();
        // The machine index doubles as the FoodType value, so the broken-machine events must
        // number machines the same way as that enum.
        FoodMachineDatasSO* record = machines ? machines->GetFoodMachineData(static_cast<FoodType>(first)) : nullptr;
        MachineRepairManager* repair = MachineRepairManager::Instance();
        if (record == nullptr || repair == nullptr) {
            Engine::Log::Warning("Indicators: no machine record or repair desk for broken machine " + std::to_string(first),
                                 name());
            return;
        }
        repair->ShowMachineBrokenUI(*record);
    });
}

void ProductionPipelineIndicatorHandler::VipIndicatorClicked() {
    Tap([this] { FocusOnVip(); });
}

void ProductionPipelineIndicatorHandler::FocusOnVip() {
    // Picks the earliest listed VIP whose reference is still alive, passing over customers that no
    // longer exist.
    const auto vip = std::find_if(vipCustomers.begin(), vipCustomers.end(), [](const Engine::Ref<Customer>& c) { return c.Get(); });
    CameraFocusPoint* point = vipCameraFocusPoint.Get();
    CameraFocusOnPoints* focus = CameraFocusOnPoints::Instance();
    // Everything is checked before the focus point is touched, so a tap that cannot finish leaves
    // it where it was.
    if (vip == vipCustomers.end() || point == nullptr || focus == nullptr) return;
    // The camera is aimed through one reusable point, which must be moved before the tween starts.
    // The customer's position is read once per tap, so the point does not follow a VIP who walks
    // on.
    point->transform().SetPosition((*vip)->transform().position());
    focus->TweenCameraFocus(*point, VipFocusSeconds);
}

}  // namespace Game
