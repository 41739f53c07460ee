/*
 * Drives the onboarding as one long chain of stages, from the car's arrival through parking,
 * seats, the first food and packers to the cleaner. A stage shows text, points the hand, then
 * leaves a hook on the game object whose event should start the next stage; coroutines add the
 * pauses between them. Hooks hold an Engine::Ref to this step and test it before calling. The
 * stages share the camera target, the time scale, blocked button lists and values overridden in
 * the save, and a later stage has to undo what an earlier one changed.
 */
#include "game/ftue/steps/StartFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/layout/BuildBaseLayout.h"
#include "game/ftue/CleanFloorButton.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/belt/FoodMoverInConveyorBelt.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/missions/MissionHUD.h"
#include "game/upgrades/rv/RvManager.h"

#include <utility>

namespace Game {
namespace {

// Given to the cleaner as extraSpeed when the staff panel opens for hiring, then lowered to the
// 1.5 below about six seconds after the hire.
constexpr float OnboardingCleanerFastSpeed = 4.0f;
constexpr float OnboardingCleanerSpeed = 1.5f;
// Written over the packing speed's base value once the second packer is hired, and replaced by the
// default when the boy has eaten. It lives in the save meanwhile, so WriteStartingValuesBack
// covers a quit in between.
constexpr double OnboardingPackingBoost = 5.0;

// Points into the live save data, so writes through it take effect in place. It is null without a
// manager, and callers then skip their write.
AllSaveDatas* OnboardingSave() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas : nullptr;
}

void OnboardingHudGroupsOff() {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableOrDisableHUDButtons(false);
}

void OnboardingFadeButtons(bool in) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
        if (in) registry->FadeInOnScreenButtons();
        else registry->FadeOutOnScreenButtons();
    }
}

void OnboardingCloseAllPanels() {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels(false);
}

void OnboardingShowHud(std::string_view button) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton(button);
}

void OnboardingHudInteractable(bool interactable) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        registry->EnableOrDisableActiveHUDButtonsInteractable(interactable);
}

void OnboardingHideSecondHand() {
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->handAnimTutorial) ftue->handAnimTutorial->SetActive(false);
}

}  // namespace

void StartFTUE::Start() {
    TutorialStep::Start();
    // The start of a run the analytics count: every launch until the last tap.
    if (world().prefs().GetInt(TutorialKeys::OnBoardFTUEDone, 0) == 0) {
        Event("ftue:p1:intro_start");
        // Leaving here keeps the car and both passengers alive, because MakeCarArrive and
        // AfterCarParked put them to use.
        return;
    }
    // A returning player: the tutorial's car and passengers would only wait
    // in the spawner's count of customers.
    if (Customer* boy = boyCustomer.Get()) world().Destroy(boy->gameObject());
    if (Customer* girl = girlCustomer.Get()) world().Destroy(girl->gameObject());
    if (CustomerCar* car = customerCar.Get()) world().Destroy(car->gameObject());
}

void StartFTUE::Event(const char* designEvent) { GameAnalyticsController::NewDesignEvent(world(), designEvent); }

// Turns the configured index into one that is never negative and stays below MachineCount: -1 or
// MachineCount itself both give 0. Callers still compare the result with the size of their own
// list, which may be shorter.
std::int32_t StartFTUE::FirstMachine() {
    if (veryFirstMachineIndex >= 0 && veryFirstMachineIndex < MachineCount) return veryFirstMachineIndex;
    if (!indexLogged_) {
        // Several stages ask for the index, so the flag keeps the warning to one per step object.
        indexLogged_ = true;
        Engine::Log::Warning("Onboarding: first machine " + std::to_string(veryFirstMachineIndex) +
                                 " is not a machine; the burger machine is taught",
                             name());
    }
    return 0;
}

// The callback is handed over to the narrator box, so a stage that continues through it needs the
// box to exist. Stages that continue through a hook pass nullptr.
void StartFTUE::Say(const std::string& text, std::function<void()> callback, bool keepHud, bool panelsUp, bool middle,
                    bool tapToContinue) {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(text, std::move(callback), keepHud, panelsUp, middle, tapToContinue);
}

// Called after Say by stages that wait for one particular button or object, so that a tap on the
// text cannot dismiss the instruction before the player has followed it.
void StartFTUE::BlockTaps() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->DisableChatSkip();
}

// Mask and hand are independent: a null cut-out still gets a hand, and a null button still gets a
// mask. A button without a RectTransform is reported under its own name, a null one under the
// general label.
void StartFTUE::Highlight(Engine::RectTransform* cutOut, Engine::Button* button, bool flipped, Engine::Vector2 offset) {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr) return;
    if (cutOut != nullptr) ftue->ShowHighlightMaskPanel(*cutOut);
    Engine::RectTransform* rect = button != nullptr ? button->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect != nullptr) ftue->ShowHandTapInUI(*rect, flipped, offset);
    else Missing(button != nullptr ? button->name() : std::string("onboarding control"));
}

// Switches the button and its image together, so that a blocked button does not take the tap
// either. Blocking is not counted: one call with false frees the whole list, however often it was
// blocked before.
void StartFTUE::BlockButtons(const std::vector<Engine::Ref<Engine::Button>>& buttons, bool blocked) {
    for (const auto& ref : buttons)
        if (Engine::Button* button = ref.Get()) {
            button->SetInteractable(!blocked);
            if (auto* image = button->GetComponent<Engine::Image>()) image->SetRaycastTarget(!blocked);
        }
}

// A missing camera or point is passed over in silence, since the next stage does not depend on the
// camera having moved.
void StartFTUE::Focus(const Engine::Ref<CameraFocusPoint>& point, float seconds) {
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (camera != nullptr && point) camera->TweenCameraFocus(*point, seconds);
}

void StartFTUE::Zoom(float size) {
    if (CameraMover* camera = CameraMover::Instance()) camera->ChangeZoom(size);
}

// The scale is shared by the whole world and stays until the next call. The chain sets 2, 1, 2, 1,
// 3.25, 2.5, 1, 1.5 and 1 in that order, so a stage put between two of these runs at the speed of
// the one before it.
void StartFTUE::TimeScale(float scale) { world().time().SetTimeScale(scale); }

// Hangs the target under the camera object again, the counterpart of CameraTargetOn and of the
// parenting in MakeCarArrive. Stages call it before Focus, as a target still under a car or a
// person would go on moving with it.
void StartFTUE::CameraTargetBack() {
    Engine::Transform* target = cameraTarget.Get();
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (target != nullptr && camera != nullptr) target->SetParent(&camera->transform(), true);
}

void StartFTUE::CameraTargetOn(Engine::Transform* parent) {
    Engine::Transform* target = cameraTarget.Get();
    if (target == nullptr || parent == nullptr) return;
    target->SetParent(parent, true);
    const Engine::Vector3 local = target->localPosition();
    // Centres the target on its new parent but keeps the height it had: a local position of (3, 2,
    // -1) becomes (0, 2, 0).
    target->SetLocalPosition({0.0f, local.y, 0.0f});
}

void StartFTUE::StopVerticalScroll(bool stopped) {
    for (const auto& scroll : upgradePanelScrollRects)
        if (scroll) scroll->SetVertical(!stopped);
}

void StartFTUE::CloseMaskAndHand() {
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->OpenOrClosePanelHighlightPanel(false);
    HideHand();
}

// Clears the screen after a purchase: mask and hand go, the blocked list is freed, panels close
// and the buttons fade out. With holdButtons set, buttons that repeat while held are stopped too,
// so a finger still down does not go on buying.
void StartFTUE::HudAfterPurchase(bool holdButtons) {
    CloseMaskAndHand();
    BlockButtons(uiButtonsToDisable, false);
    OnboardingCloseAllPanels();
    if (holdButtons)
        if (GameManager* game = GameManager::Instance()) game->ForceStopAllHoldClickButtons();
    OnboardingFadeButtons(false);
}

// Touches the second collider of each machine alone, and passes over machines with fewer than two.
// Execute switches all of them off, so the others stay off after a call with true.
void StartFTUE::ProduceColliders(bool enabled) {
    for (const MachineCollider& machine : allMachineColliders)
        if (machine.machineColliders.size() > 1 && machine.machineColliders[1])
            machine.machineColliders[1]->SetEnabled(enabled);
}

// For stages that need the passenger: absence is reported before null is returned. Code that can
// do without one, such as Start, reads the Ref directly and stays silent.
Customer* StartFTUE::Boy() {
    if (Customer* boy = boyCustomer.Get()) return boy;
    Missing("boy customer");
    return nullptr;
}

Customer* StartFTUE::Girl() {
    if (Customer* girl = girlCustomer.Get()) return girl;
    Missing("girl customer");
    return nullptr;
}

// Runs at the start of Execute, ahead of the stages that override these fields. Example: a quit
// just after the second packer's hire leaves a base speed of 5.0 in the save, and the next launch
// puts defaultPackagingSpeed back before the player sees any packing.
void StartFTUE::WriteStartingValuesBack() {
    AllSaveDatas* save = OnboardingSave();
    if (save == nullptr) return;
    // A quit between an override and its restore left it in the save.
    save->packingAreaDatas.speedUpgradeDatas.baseValue = defaultPackagingSpeed;
    save->packingAreaDatas.speedUpgradeDatas.level = defaultPackagingLevel;
    save->customerEatingSpeedData.eatingSpeedUpgradeDatas.level = defaultEatingLevel;
    save->seatsSaveData.currentCost = defaultSeatUnlockCost;
}

// ---- 1 ----

void StartFTUE::Execute() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (CameraMover* camera = CameraMover::Instance()) {
        // Clamping stays off while the stages steer the camera themselves;
        // AfterCleanerHiredRoutine turns it on again.
        camera->canClamp = false;
        camera->canMove = false;
    }
    // The counter is static and outlives this object, so a new run has to clear it by hand.
    OrderAndPayMachineManager::totalCustomerOrdered = 0;
    world().prefs().SetInt("OrderMachineUsed", 0);
    if (RvManager* offers = RvManager::Instance()) offers->CloseAllRVButtons();
    if (ftue != nullptr) ftue->ftueIsBeingShown = true;
    HideHand();
    OnboardingHideSecondHand();
    if (MissionHUD* strip = ftue != nullptr ? ftue->missionHUDScr.Get() : nullptr)
        if (strip->handAnimTarget) strip->handAnimTarget->gameObject().SetActive(false);
    OnboardingHudGroupsOff();
    if (AllSaveDatas* save = OnboardingSave()) {
        save->economyDatas.cash = 0.0;
        WriteStartingValuesBack();
    }
    // Adding 0.0 does not change the sum. The call gives the wallet a chance to run its own code
    // after cash was written straight into the save.
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(0.0);
    BlockButtons(uiButtonsToDisable, true);
    // No machine may be tapped ahead of its turn. AfterMachineBoughtRoutine switches the produce
    // colliders on when the player is asked to cook.
    for (const MachineCollider& machine : allMachineColliders)
        for (const auto& collider : machine.machineColliders)
            if (collider) collider->SetEnabled(false);
    for (const auto& button : foodProductionMachineUnlockButtons)
        if (button) button->gameObject().SetActive(true);
    if (CameraTargetMover* mover = cameraTargetMover.Get()) mover->target = nullptr;
    if (BuildBaseLayout* layout = baseLayout.Get()) {
        Engine::Ref<StartFTUE> self(this);
        // Set before BuildLayout is called, so that a build which finishes inside the call still
        // reaches the next stage.
        layout->OnLayoutBuildComplete = [self] {
            if (self) self->AfterLayoutBuilt();
        };
        layout->BuildLayout();
    } else {
        // Without a layout there is no completion to wait for, so the chain goes straight on.
        AfterLayoutBuilt();
    }
}

void StartFTUE::AfterLayoutBuilt() {
    // Without a patch of dirt the cleaning and the choice of a name are skipped and the car comes
    // at once. With one, this method stops after showing the hand, and the chain picks up again at
    // ShowRestaurantSelectionPanel.
    CleanFloorButton* patch = dirtPatch.Get();
    if (patch == nullptr) {
        MakeCarArrive();
        return;
    }
    patch->gameObject().SetActive(true);
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (Engine::GameObject* hand = ftue->handAnimTutorial.Get()) hand->SetActive(true);
}

// ---- name board ----

void StartFTUE::ShowRestaurantSelectionPanel() {
    for (const auto& button : foodProductionMachineUnlockButtons)
        if (button) button->gameObject().SetActive(true);
    if (CameraTargetMover* mover = cameraTargetMover.Get()) mover->target = nullptr;
    CloseBox();
    Event("ftue:p1:intro_complete_click");
    Focus(boardFocusPoint, 0.25f);
    StartRoutine(NameChoiceRoutine());
}

Engine::Routine StartFTUE::NameChoiceRoutine() {
    // Waits in real time, so the pause does not stretch or shrink with the time scale.
    co_await Engine::RealSeconds(NameChoiceDelayReal);
    if (transparentBg) transparentBg->SetActive(true);
    Say(chooseRataurantNameText, nullptr, false, false, true, false);
    if (CanvasGroupDoFader* fader = optionSelectionFTUECanvas.Get()) {
        fader->gameObject().SetActive(true);
        fader->FadeInGroup();
    }
    if (nameSelectionPanel) nameSelectionPanel->SetActive(true);
    if (handLeftRightTutorial) handLeftRightTutorial->SetActive(true);
    Engine::Ref<StartFTUE> self(this);
    if (GameManager* game = GameManager::Instance())
        game->OnNameSelected = [self](std::int32_t index) {
            if (self) self->ShowBoard(index);
        };
    else Missing("game manager");
}

void StartFTUE::ShowBoard(std::int32_t index) {
    // The hook in GameManager stays installed after the first choice. Without this flag a second
    // selection would log another outlet event and start a second routine that sends for the car.
    if (boardShown_) return;
    boardShown_ = true;
    // The index counts from 0 and the event from 1, so index 0 is logged as "ftue:p1:outlet_1".
    // The string is a local because Event takes a plain pointer, which has to stay valid during
    // the call.
    const std::string outlet = "ftue:p1:outlet_" + std::to_string(index + 1);
    Event(outlet.c_str());
    if (handLeftRightTutorial) handLeftRightTutorial->SetActive(false);
    CloseBox();
    if (transparentBg) transparentBg->SetActive(false);
    if (CanvasGroupDoFader* fader = optionSelectionFTUECanvas.Get()) fader->FadeOutGroup();
    if (nameSelectionPanel) nameSelectionPanel->SetActive(false);
    StartRoutine(ShowBoardRoutine());
}

Engine::Routine StartFTUE::ShowBoardRoutine() {
    co_await Engine::RealSeconds(ShowBoardDelayReal);
    MakeCarArrive();
}

// ---- 2 to 7: the car ----

void StartFTUE::MakeCarArrive() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, false, false);
    CustomerCar* car = customerCar.Get();
    if (car == nullptr) {
        Missing("tutorial car");
        return;
    }
    car->gameObject().SetActive(true);
    if (Engine::Transform* target = cameraTarget.Get()) {
        // The target is parented first and then tweened to the local origin. As the goal is local,
        // the camera glides onto the car even while the car is driving, where a world position
        // would be out of date by the time it arrived.
        target->SetParent(&car->transform(), true);
        Engine::Tweens::DOLocalMove(*target, {}, CarFocusSeconds);
    }
    Zoom(CarZoom);
    Engine::Ref<StartFTUE> self(this);
    car->afterCarAtFinalSlotFTUE = [self] {
        if (self) self->AfterCarAtSlot();
    };
}

// This text and the closing one are left by a tap, which runs the callback. The stages between
// them wait for a purchase, a press or an arrival instead.
void StartFTUE::AfterCarAtSlot() {
    Engine::Ref<StartFTUE> self(this);
    Say(firstCustomerText, [self] {
        if (self) self->AfterFirstCustomerText();
    }, false, false, false, true);
}

void StartFTUE::AfterFirstCustomerText() {
    Event("ftue:p1:first_customer_wait");
    // The target has hung under the car since MakeCarArrive and must come off before the camera is
    // sent to the car park.
    CameraTargetBack();
    Focus(parkingFocusPoint, 0.25f);
    HideHand();
    OnboardingHideSecondHand();
    Say(addParkingSpotText, nullptr, true, true, true, false);
    // Starts the count from zero before the player is led to buy, so that the purchase to come is
    // the first one, which is what the hook set in AfterParkingPanelOpened waits for.
    if (AllSaveDatas* save = OnboardingSave()) save->parkingAreaDatas.slotUnlockedCount = 0;
    OnboardingFadeButtons(true);
    OnboardingShowHud("Parking");
    FTUEManager* ftue = FTUEManager::Instance();
    Engine::Button* hud = parkingAreaHUDButton.Get();
    Highlight(hud != nullptr ? hud->GetComponent<Engine::RectTransform>() : nullptr, hud, true,
              ftue != nullptr ? ftue->handOffsetForHudButton : Engine::Vector2{});
    Engine::Ref<StartFTUE> self(this);
    // The chain continues when the panel has opened, not when the HUD button is pressed, because
    // the next highlight points at a button inside that panel.
    if (SlideInAndOutUIPanel* panel = parkingPanel.Get())
        panel->OnPanelOpenActionFTUE = [self] {
            if (self) self->AfterParkingPanelOpened();
        };
    else Missing("parking panel");
    BlockTaps();
}

void StartFTUE::AfterParkingPanelOpened() {
    Event("ftue:p1:parking_button_click");
    if (parkingAreaHUDButton) parkingAreaHUDButton->gameObject().SetActive(false);
    CloseBox();
    FTUEManager* ftue = FTUEManager::Instance();
    Highlight(parkingUnlockRectTransform.Get(), parkingUnlockButton.Get(), true,
              ftue != nullptr ? ftue->handOffsetForUpgradeButton : Engine::Vector2{});
    Engine::Ref<StartFTUE> self(this);
    if (ParkingManager* parking = ParkingManager::Instance())
        parking->ftueOnFirstParkingUnlockAction = [self] {
            if (self) self->AfterFirstParkingBought();
        };
    else Missing("car park");
    BlockButtons(uiButtonsToDisable, true);
    // A row that scrolled would slide out from under the cut-out and the hand.
    StopVerticalScroll(true);
}

void StartFTUE::AfterFirstParkingBought() {
    // Clears the kiosk count well before AfterCarParked unlocks one.
    if (AllSaveDatas* save = OnboardingSave()) save->orderMachineDatas.orderMachineUnlockCount = 0;
    Event("ftue:p1:parking_slot_purchase");
    HudAfterPurchase(true);
    StartRoutine(AfterParkingRoutine());
}

Engine::Routine StartFTUE::AfterParkingRoutine() {
    co_await Engine::RealSeconds(ParkingDelayReal);
    CustomerCar* car = customerCar.Get();
    if (car == nullptr) {
        Missing("tutorial car");
        co_return;
    }
    // The car waits at its first stop until the purchase is done, since the count of unlocked
    // slots was put at 0 before.
    car->GetAndMoveToParkingSlot();
    Engine::Ref<StartFTUE> self(this);
    car->afterCarParkedFTUE = [self] {
        if (self) self->AfterCarParked();
    };
    Focus(parkingFocusPoint, 0.25f);
}

void StartFTUE::AfterCarParked() {
    // Speeds up the walk to the kiosk and the order; AfterBoyOrdered sets the scale back to 1.
    TimeScale(2.0f);
    // The seated figures disappear as the two real customers are switched on below, so the
    // passengers are not seen twice.
    if (sittingBoy) sittingBoy->SetActive(false);
    if (sittingGirl) sittingGirl->SetActive(false);
    Customer* boy = Boy();
    Customer* girl = Girl();
    // The two passengers step out at the car's doors.
    std::size_t door = 0;
    for (Customer* passenger : {boy, girl}) {
        if (passenger == nullptr) continue;
        CustomerCar* car = customerCar.Get();
        if (car != nullptr && door < car->customerSpawnPoints.size() && car->customerSpawnPoints[door])
            passenger->transform().SetPosition(car->customerSpawnPoints[door]->transform().position());
        // Counts passengers that exist, not places in the list: if the boy is missing, the girl
        // gets door 0. With more passengers than spawn points, the extra one keeps the position it
        // had.
        ++door;
        // Switched on after being placed, so the customer first appears at the door and not
        // wherever the object was kept.
        passenger->gameObject().SetActive(true);
    }
    if (boy != nullptr) CameraTargetOn(&boy->transform());
    Zoom(10.0f);
    // The kiosk has to be there before the boy can order, and his finished order is what starts
    // the next stage.
    if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) kiosks->UnlockOrderMachine();
    else Missing("kiosks");
    // Moves the first two queue places for the tutorial pair. AfterBoyFinished calls
    // ResetFirstTwoSlotPosition to undo it.
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->ChangeFirstTwoSlotPositionForFTUE();
    CustomerMover* mover = boy != nullptr ? boy->GetComponent<CustomerMover>() : nullptr;
    Engine::Ref<StartFTUE> self(this);
    if (mover != nullptr)
        mover->AfterOrderFoodDoneFTUE = [self] {
            if (self) self->AfterBoyOrdered();
        };
}

// ---- 8 to 12: the dining area ----

void StartFTUE::AfterBoyOrdered() {
    TimeScale(1.0f);
    // The target has followed the boy since he left the car; it is taken off him so that the
    // camera can go to the dining area.
    CameraTargetBack();
    StartRoutine(AfterBoyOrderedRoutine());
}

Engine::Routine StartFTUE::AfterBoyOrderedRoutine() {
    co_await Engine::Seconds(1.0f);
    HideHand();
    OnboardingHideSecondHand();
    Focus(diningFocusPoint, 0.5f);
    Say(addDiningAreaText, nullptr, true, false, true, false);
    // As with parking, the count goes back to zero before the seats are bought, so that the two
    // purchases ahead are the first and the second.
    if (AllSaveDatas* save = OnboardingSave()) save->seatsSaveData.seatUnlockedCount = 0;
    OnboardingShowHud("DiningArea");
    FTUEManager* ftue = FTUEManager::Instance();
    if (Engine::Button* fake = fakeDiningHudButton.Get()) {
        fake->gameObject().SetActive(true);
        Highlight(fake->GetComponent<Engine::RectTransform>(), fake, true,
                  ftue != nullptr ? ftue->handOffsetForHudButton : Engine::Vector2{});
    } else {
        Missing("dining button");
    }
    BlockTaps();
}

// Answers the dining button that AfterBoyOrderedRoutine has shown, and hides it again. It does not
// open the panel itself: the player does that through the icon on the floor, which the routine
// started here brings up.
void StartFTUE::FakeDiningButtonClicked() {
    Event("ftue:p1:dining_button_click");
    CloseBox();
    CloseMaskAndHand();
    BlockButtons(uiButtonsToDisable, true);
    if (diningTableSetOne) diningTableSetOne->SetActive(true);
    if (fakeDiningHudButton) fakeDiningHudButton->gameObject().SetActive(false);
    StartRoutine(AfterDiningButtonRoutine());
}

Engine::Routine StartFTUE::AfterDiningButtonRoutine() {
    co_await Engine::Seconds(0.75f);
    Focus(diningPlusIconFocus, 0.25f);
    co_await Engine::Seconds(0.5f);
    Engine::CanvasGroup* icon = firstSeatIcon.Get();
    // The hand is placed before the icon changes parent below. That change keeps the world
    // position, so the hand still points at the right spot.
    if (icon != nullptr) PointAtWorld(&icon->transform(), false, {80.0f, -40.0f});
    Say(addSeatText, nullptr, false, true, false, false);
    if (icon != nullptr) {
        // Taken out of its parent so that it can be shown and tapped whatever state the other
        // floor icons are in. AfterDiningPanelOpened puts it back.
        icon->transform().SetParent(nullptr, true);
        icon->gameObject().SetActive(true);
        icon->SetInteractable(true);
        icon->SetBlocksRaycasts(true);
    } else {
        Missing("first seat icon");
    }
    Engine::Ref<StartFTUE> self(this);
    if (SlideInAndOutUIPanel* panel = diningPanel.Get())
        panel->OnPanelOpenActionFTUE = [self] {
            if (self) self->AfterDiningPanelOpened();
        };
    else Missing("dining panel");
    BlockTaps();
}

void StartFTUE::AfterDiningPanelOpened() {
    Event("ftue:p1:dining_plus_icon_click");
    if (Engine::CanvasGroup* icon = firstSeatIcon.Get()) {
        if (Engine::Transform* parent = allIconsOnFloor.Get()) {
            icon->transform().SetParent(parent, true);
            // Back under the common parent the icon goes to the front of the child order, since a
            // newly attached child would otherwise be the last.
            icon->transform().SetAsFirstSibling();
        }
    }
    CloseBox();
    FTUEManager* ftue = FTUEManager::Instance();
    Highlight(seatUnlockRectTransform.Get(), seatUnlockButton.Get(), true,
              ftue != nullptr ? ftue->handOffsetForUpgradeButton : Engine::Vector2{});
    Engine::Ref<StartFTUE> self(this);
    // Both seat hooks are static members and so can outlive the scene objects around them, which
    // makes the test of self essential. They are set together, as the two purchases follow each
    // other in the same panel.
    SeatsManager::ftueOnFirstSeatUnlockAction = [self] {
        if (self) self->AfterFirstSeatBought();
    };
    SeatsManager::ftueOnSecondSeatUnlockAction = [self] {
        if (self) self->AfterSecondSeatBought();
    };
    BlockButtons(uiButtonsToDisable, true);
}

// Logs and nothing more: mask, hand and panel stay as they are, because the player is expected to
// buy a second seat from the same button.
void StartFTUE::AfterFirstSeatBought() { Event("ftue:p1:dining_1st_seat_purchase"); }

void StartFTUE::AfterSecondSeatBought() {
    Event("ftue:p1:dining_2nd_seat_purchase");
    TimeScale(2.0f);
    if (AllSaveDatas* save = OnboardingSave()) save->seatsSaveData.currentCost = defaultSeatUnlockCost;
    HudAfterPurchase(true);
    StartRoutine(AfterSecondSeatRoutine());
}

Engine::Routine StartFTUE::AfterSecondSeatRoutine() {
    co_await Engine::RealSeconds(0.05f);
    Focus(diningFirstSeatFocus, 0.25f);
    // Runs on scaled time: with the scale at 2 since the purchase, these 3 seconds last about 1.5
    // on the clock. A change to the scale therefore also changes how long the camera rests on the
    // seat.
    co_await Engine::Seconds(3.0f);
    TimeScale(1.0f);
    // The list is tested first because front() on an empty vector is undefined.
    if (AllSaveDatas* save = OnboardingSave())
        if (!save->allFoodSupplies.empty()) save->allFoodSupplies.front().currentStockLeftCount = 2;
    if (Customer* girl = girlCustomer.Get())
        if (auto* mover = girl->GetComponent<CustomerMover>()) mover->girlFtueCustomer = false;
    CameraTargetBack();
    Focus(burgerMachineBoxFocusPoint, 0.5f);
    co_await Engine::RealSeconds(0.6f);
    Say(tapToUnlockMachine, nullptr, false, true, false, false);
    PointAtWorld(burgerMachineBuyHandPos.Get(), false, {});
    // The sign being taught is the first in the list. FirstMachine has a say from the purchase on,
    // when the produce button, hand position and runner are looked up.
    FoodProductionMachineBuyButton* buy =
        foodProductionMachineUnlockButtons.empty() ? nullptr : foodProductionMachineUnlockButtons.front().Get();
    if (buy == nullptr) {
        Missing("first machine buy sign");
        co_return;
    }
    if (Engine::Button* button = buy->buyButton.Get()) button->SetInteractable(true);
    Engine::Ref<StartFTUE> self(this);
    buy->afterPurchasingMachineFTUE = [self] {
        if (self) self->AfterMachineBought();
    };
    BlockTaps();
}

// ---- 13 to 16: the first food ----

void StartFTUE::AfterMachineBought() {
    // The sign runs this hook and keeps it: the tutorial answers once.
    if (!foodProductionMachineUnlockButtons.empty() && foodProductionMachineUnlockButtons.front())
        foodProductionMachineUnlockButtons.front()->afterPurchasingMachineFTUE = nullptr;
    Event("ftue:p1:unlock_burger_machine");
    CloseBox();
    if (!machinesCameraFocusPoints.empty()) Focus(machinesCameraFocusPoints.front(), 0.25f);
    HideHand();
    OnboardingHideSecondHand();
    StartRoutine(AfterMachineBoughtRoutine());
}

Engine::Routine StartFTUE::AfterMachineBoughtRoutine() {
    // The cast to an unsigned type is sound because FirstMachine never returns a negative number;
    // a raw -1 would become a huge index.
    const auto machine = static_cast<std::size_t>(FirstMachine());
    co_await Engine::Seconds(1.0f);
    HideHand();
    if (machine < machineButtonCameraFocusPoints.size()) Focus(machineButtonCameraFocusPoints[machine], 0.5f);
    co_await Engine::Seconds(0.5f);
    // Opens the machines for a single press; AfterProducePressed closes them again.
    ProduceColliders(true);
    if (machine < machineProduceButtonHandPos.size()) PointAtWorld(machineProduceButtonHandPos[machine].Get(), false, {});
    Say(tapToMakeFood, nullptr, false, true, false, false);
    FoodProductionMachineButton* produce =
        machine < foodMachineProduceButtons.size() ? foodMachineProduceButtons[machine].Get() : nullptr;
    Engine::Ref<StartFTUE> self(this);
    if (produce != nullptr)
        produce->AfterPressingProduceFoodButtonFTUE = [self] {
            if (self) self->AfterProducePressed();
        };
    else Missing("produce button");
    BlockTaps();
}

void StartFTUE::AfterProducePressed() {
    Event("ftue:p1:burger_machine_clicked");
    HideHand();
    CloseBox();
    // Off again after one press, because the stages that follow track one piece of food from the
    // machine to the table.
    ProduceColliders(false);
    const auto machine = static_cast<std::size_t>(FirstMachine());
    FoodProductionMachineButton* produce =
        machine < foodMachineProduceButtons.size() ? foodMachineProduceButtons[machine].Get() : nullptr;
    Engine::Ref<StartFTUE> self(this);
    // The hook passes on the food object itself, which AfterFoodProduced keeps for the camera and
    // the belt speed later.
    if (FoodProductionMachine* made = produce != nullptr ? produce->foodProductionMachine.Get() : nullptr)
        made->AfterProducingFoodFTUE = [self](Engine::GameObject& food) {
            if (self) self->AfterFoodProduced(food);
        };
    ProductionWorkerMover* runner = machine < productionWorker.size() ? productionWorker[machine].Get() : nullptr;
    if (Engine::Transform* target = cameraTarget.Get(); target != nullptr && runner != nullptr) {
        // Takes the runner's x and z but the target's own height: a runner at (4, 0, 7) and a
        // target at height 2 give the goal (4, 2, 7). The position is read once, so the tween
        // heads for where the runner stands now.
        const Engine::Vector3 to = runner->transform().position();
        Engine::Tweens::DOMove(*target, {to.x, target->position().y, to.z}, FoodRunnerTweenSeconds);
    }
    Zoom(8.0f);
    TimeScale(3.25f);
}

void StartFTUE::AfterFoodProduced(Engine::GameObject& food) {
    const auto machine = static_cast<std::size_t>(FirstMachine());
    ProductionWorkerMover* runner = machine < productionWorker.size() ? productionWorker[machine].Get() : nullptr;
    if (runner != nullptr) {
        // The tween begun in AfterProducePressed may still be running. It has to end before the
        // target is parented to the runner, or it would go on pulling the target towards the
        // runner's earlier position.
        if (Engine::Transform* target = cameraTarget.Get()) Engine::Tweens::Kill(world(), target);
        CameraTargetOn(&runner->transform());
    }
    Zoom(8.0f);
    Engine::Ref<StartFTUE> self(this);
    if (runner != nullptr)
        runner->AfterDeliveringFoodFTUE = [self] {
            if (self) self->AfterFoodDelivered();
        };
    else Missing("food runner");
    // Kept as a reference that can turn empty, as the food may be gone by the time the packers are
    // hired. Later stages test it before use.
    producedFood = food;
    TimeScale(2.5f);
}

void StartFTUE::AfterFoodDelivered() {
    TimeScale(1.0f);
    CameraTargetBack();
    Focus(packingFocusPoint, 0.25f);
    PointAtStaffButton(hirePackagingWorkerText, &StartFTUE::AfterStaffPanelOpenedForPackers);
    if (AllSaveDatas* save = OnboardingSave()) save->packingAreaDatas.diningPackingWorkersHiredCount = 0;
    BlockTaps();
}

// The narrator's text, the staff button alone lit and pointed at, and `opened`
// once its panel has slid in.
void StartFTUE::PointAtStaffButton(const std::string& text, void (StartFTUE::*opened)()) {
    Say(text, nullptr, true, false, true, false);
    BlockButtons(uiButtonsToDisable, true);
    OnboardingFadeButtons(true);
    // The order matters: first the active HUD buttons are made dead, then the staff button alone
    // is revived below. The other way round, the staff button would be switched off with the rest.
    OnboardingHudInteractable(false);
    OnboardingShowHud("StaffsUpgrades");
    FTUEManager* ftue = FTUEManager::Instance();
    Engine::Button* staff = staffsHUDButton.Get();
    if (staff != nullptr) staff->SetInteractable(true);
    Highlight(staff != nullptr ? staff->GetComponent<Engine::RectTransform>() : nullptr, staff, true,
              ftue != nullptr ? ftue->handOffsetForHudButton : Engine::Vector2{});
    // The panel has a single hook, so the call made for the cleaner replaces the handler left by
    // the packers, and opening the panel then leads to the right stage.
    Engine::Ref<StartFTUE> self(this);
    if (SlideInAndOutUIPanel* panel = staffsPanel.Get())
        panel->OnPanelOpenActionFTUE = [self, opened] {
            if (self) (self.Get()->*opened)();
        };
    else Missing("staff panel");
}

// ---- 17 to 20: the packers ----

void StartFTUE::AfterStaffPanelOpenedForPackers() {
    Event("ftue:p1:staff_packaging_button_clicked");
    CloseBox();
    Highlight(hireDiningPackingWorkerRT.Get(), hireDiningPackingWorkerButton.Get(), false, {200.0f, -40.0f});
    Engine::Ref<StartFTUE> self(this);
    if (PackingAreaDataManager* packing = PackingAreaDataManager::Instance()) {
        packing->OnFirstPackingWorkerHireFTUE = [self] {
            if (self) self->AfterFirstPackerHired();
        };
        packing->OnSecondPackingWorkerHireFTUE = [self] {
            if (self) self->AfterSecondPackerHired();
        };
    } else {
        Missing("packing area");
    }
    BlockButtons(uiButtonsToDisable, true);
    // Both kinds of staff share one panel: tab 2 is chosen for the packers here and tab 1 for the
    // cleaner later. The tab must fit the row that was highlighted above.
    if (UITabSwitcher* tabs = uiTabSwitcher.Get()) tabs->SwitchTab(2);
    // Stays locked through both hiring stages, so that the highlighted row keeps its place;
    // AfterCleanerHiredRoutine frees it.
    if (Engine::ScrollRect* scroll = staffsScrollRect.Get()) scroll->SetVertical(false);
    if (StorageRoomManager* storage = StorageRoomManager::Instance) storage->SpawnSupplyInStart();
}

// The first hire is logged only, and the highlight stays on the same button for the second one.
void StartFTUE::AfterFirstPackerHired() { Event("ftue:p1:staff_first_packaging_hire"); }

void StartFTUE::AfterSecondPackerHired() {
    Event("ftue:p1:staff_second_packaging_hire");
    if (AllSaveDatas* save = OnboardingSave()) save->packingAreaDatas.speedUpgradeDatas.baseValue = OnboardingPackingBoost;
    // The same clean-up as HudAfterPurchase, without the call that stops held buttons.
    CloseMaskAndHand();
    BlockButtons(uiButtonsToDisable, false);
    OnboardingCloseAllPanels();
    OnboardingFadeButtons(false);
    Zoom(8.0f);
    StartRoutine(AfterSecondPackerRoutine());
}

Engine::Routine StartFTUE::AfterSecondPackerRoutine() {
    co_await Engine::Seconds(1.7f);
    // The food may have been destroyed during the hiring. Then the belt speed and the camera
    // follow are left alone, but the eating hook below is still set, so the chain goes on.
    Engine::GameObject* food = producedFood.Get();
    if (food != nullptr) {
        if (auto* mover = food->GetComponent<FoodMoverInConveyorBelt>()) mover->moveTime = 0.1f;
    } else {
        Engine::Log::Info("Onboarding: the first food is gone; the camera stays", name());
    }
    if (AllSaveDatas* save = OnboardingSave()) {
        // The maximum level comes on top of the raised base value, so that the first meal is
        // packed quickly. AfterBoyFinished takes both back.
        UpgradeDatas& speed = save->packingAreaDatas.speedUpgradeDatas;
        speed.level = speed.maxLevel;
    }
    // Here the camera follows through the mover's target instead of by parenting, so the camera
    // target does not become a child of the food.
    if (CameraTargetMover* mover = cameraTargetMover.Get(); mover != nullptr && food != nullptr) mover->target = food->transform();
    Zoom(8.0f);
    Engine::Ref<StartFTUE> self(this);
    if (Customer* boy = Boy())
        boy->AfterEatingFoodFTUE = [self] {
            if (self) self->AfterBoyFinished();
        };
    if (AllSaveDatas* save = OnboardingSave()) {
        // Shortens the meal in the same way. This override lasts longer than the packing one: the
        // level returns to 1 in AfterCleanerHook, after the girl has had her turn as well.
        UpgradeDatas& eating = save->customerEatingSpeedData.eatingSpeedUpgradeDatas;
        eating.level = eating.maxLevel;
    }
    TimeScale(1.5f);
}

// Ends the packing overrides, the base value going from 5.0 to the default and the level from its
// maximum to 1, then hands the story from the boy to the girl, whose mover carries the hook for
// the cleaner stage.
void StartFTUE::AfterBoyFinished() {
    if (AllSaveDatas* save = OnboardingSave()) {
        save->packingAreaDatas.speedUpgradeDatas.baseValue = defaultPackagingSpeed;
        save->packingAreaDatas.speedUpgradeDatas.level = 1;
    }
    Engine::Ref<StartFTUE> self(this);
    Customer* girl = Girl();
    if (auto* mover = girl != nullptr ? girl->GetComponent<CustomerMover>() : nullptr)
        mover->TriggerCleanerFTUE = [self] {
            if (self) self->AfterCleanerHook();
        };
    // The follow of the food ends before the target is parented to the girl, so that the two ways
    // of following do not compete.
    if (CameraTargetMover* mover = cameraTargetMover.Get()) mover->target = nullptr;
    if (girl != nullptr) CameraTargetOn(&girl->transform());
    Zoom(10.0f);
    if (Engine::GameObject* food = producedFood.Get())
        if (auto* mover = food->GetComponent<FoodMoverInConveyorBelt>()) mover->moveTime = 0.2f;
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->ResetFirstTwoSlotPosition();
    // New customers are sent in while the girl is still being followed, so the restaurant is not
    // left with the tutorial pair alone.
    CustomerSpawner* spawner = CustomerSpawner::Instance();
    if (spawner != nullptr && outsidePoint) spawner->SpawnTwoCustomerForFTUEImediately(*outsidePoint);
}

// ---- 21 to 23: the cleaner ----

void StartFTUE::AfterCleanerHook() {
    // Normal speed returns before the staff panel is taught, as the player now has to read and
    // choose.
    TimeScale(1.0f);
    if (AllSaveDatas* save = OnboardingSave()) save->customerEatingSpeedData.eatingSpeedUpgradeDatas.level = 1;
    Engine::Log::Info("Start_Cleaner_FTUE", name());
    CameraTargetBack();
    Focus(diningFirstSeatFocus, 0.25f);
    StartRoutine(AfterCleanerHookRoutine());
}

Engine::Routine StartFTUE::AfterCleanerHookRoutine() {
    co_await Engine::Seconds(0.25f);
    HideHand();
    PointAtStaffButton(hireCleanerText, &StartFTUE::AfterStaffPanelOpenedForCleaner);
    if (AllSaveDatas* save = OnboardingSave()) save->cleanerWorkerDatas.numberOfCleanersHired = 0;
    BlockTaps();
}

void StartFTUE::AfterStaffPanelOpenedForCleaner() {
    Event("ftue:p1:staff_cleaner_button_clicked");
    if (Engine::ScrollRect* scroll = staffsScrollRect.Get()) scroll->SetVertical(false);
    CloseBox();
    Highlight(hireCleanerWorkerRT.Get(), hireCleanerWorkerButton.Get(), false, {200.0f, -40.0f});
    // Set before the hire, so the cleaner is already fast when the work starts and the player does
    // not wait long for the result.
    if (CleanerWorkerMover* cleaner = cleanerWorker.Get()) cleaner->extraSpeed = OnboardingCleanerFastSpeed;
    Engine::Ref<StartFTUE> self(this);
    if (CleanerWorkersManager* cleaners = CleanerWorkersManager::Instance())
        cleaners->OnCleanerWorkerHire = [self] {
            if (self) self->AfterCleanerHired();
        };
    else Missing("cleaners");
    // A second list is blocked here and freed in AfterCleanerHired. The general list was blocked
    // in PointAtStaffButton and stays so until the end of the closing routine.
    BlockButtons(cleanerUIButtonsToDisable, true);
    if (UITabSwitcher* tabs = uiTabSwitcher.Get()) tabs->SwitchTab(1);
}

void StartFTUE::AfterCleanerHired() {
    Event("ftue:p1:staff_cleaner_hire");
    CloseMaskAndHand();
    BlockButtons(cleanerUIButtonsToDisable, false);
    OnboardingCloseAllPanels();
    OnboardingFadeButtons(false);
    StartRoutine(AfterCleanerHiredRoutine());
}

Engine::Routine StartFTUE::AfterCleanerHiredRoutine() {
    co_await Engine::Seconds(1.0f);
    if (CleanerWorkerMover* cleaner = cleanerWorker.Get()) CameraTargetOn(&cleaner->transform());
    Zoom(10.0f);
    if (Engine::ScrollRect* scroll = staffsScrollRect.Get()) scroll->SetVertical(true);
    // Time to watch the cleaner at work, with the camera target riding along; the extra speed then
    // falls from 4.0 to 1.5.
    co_await Engine::Seconds(5.0f);
    if (CleanerWorkerMover* cleaner = cleanerWorker.Get()) cleaner->extraSpeed = OnboardingCleanerSpeed;
    // Has to come before the view of the whole factory, or the target would still be carried about
    // by the cleaner.
    CameraTargetBack();
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr) ftue->ftueIsBeingShown = false;
    if (CameraTargetMover* mover = cameraTargetMover.Get()) mover->target = nullptr;
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnWholeFactory();
    // Limits return after the camera has been sent to its final view, which ends the free steering
    // begun in Execute.
    if (CameraMover* camera = CameraMover::Instance()) camera->canClamp = true;
    // The closing callback needs the manager and not this step, so it holds a reference to the
    // manager. If there was none, the reference is empty and the tap does nothing.
    Engine::Ref<FTUEManager> sequencer(ftue);
    Say(finalText, [sequencer] {
        if (sequencer) sequencer->EndOnboardingFTUE();
    }, true, false, false, true);
    if (MissionHUD* strip = ftue != nullptr ? ftue->missionHUDScr.Get() : nullptr) strip->ScaleSetToZero();
    if (ExclamationAndUpgradeMarkManger* marks = ExclamationAndUpgradeMarkManger::Instnace())
        marks->EnableOrDisableMarksFTUE(true);
    // Logged as the closing text appears, whereas EndOnboardingFTUE waits for the tap on it. A
    // player who quits between the two has sent this event without having ended the onboarding.
    Event("ftue:p1:ftue_complete");
    // Frees both lists whatever their state: the general one is still blocked from the cleaner
    // stage, and a repeated release of the other does no harm.
    BlockButtons(uiButtonsToDisable, false);
    BlockButtons(cleanerUIButtonsToDisable, false);
}

}  // namespace Game
