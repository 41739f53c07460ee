/*
 * Runs the broken burger machine tutorial as a chain of callbacks, in which each stage sets up
 * what starts the next. Execute leaves a hook on the machine; its break leads through MachineBroke
 * to StartRepairTutorial, then to the booth purchase, the repair panel, the started repair and the
 * finish. The later hooks sit on the repair manager, and two stages are reached by a delay
 * instead. The saved reliability decides whether the machine counts as broken, and it is read
 * again after a wait because the player may have repaired the machine meanwhile.
 */
#include "game/ftue/steps/MechanicFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/MechanicBuyButton.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"

#include <cmath>

namespace Game {
namespace {

// Null both when there is no repair manager and when its panel is not set, so callers need a
// single test.
RepairMachineUIElementsContainer* MechanicRepairPanel() {
    MachineRepairManager* repair = MachineRepairManager::Instance();
    return repair != nullptr ? repair->repairMachineUIElementsContainer.Get() : nullptr;
}

}  // namespace

// StartRepairTutorial enters this frame, so the HUD mode, images and camera callback have to be in
// place before the machine breaks.
void MechanicFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::Fade;
    frame.images = true;
    Engine::Ref<MechanicFTUE> self(this);
    frame.camera = [self] {
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
        if (self) self->FocusOnBurgerMachine();
    };
}

void MechanicFTUE::FocusOnBurgerMachine() const {
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (camera == nullptr) return;
    if (const CameraFocusPoint* point = burgerMachineFocusPoint.Get())
        camera->TweenCameraFocus(*point, FeatureTutorialFrame::CameraTweenSeconds);
    else camera->FocusOnProductionMachine(0);
}

// Looked up afresh on each call and null without a manager. Execute reports a missing machine and
// stops; the other callers skip their work.
FoodProductionMachine* MechanicFTUE::BurgerMachine() {
    FoodProductionManager* machines = FoodProductionManager::Instance();
    return machines != nullptr ? machines->Machine(FoodType::Burger) : nullptr;
}

void MechanicFTUE::EnableBurgerColliders(bool enable) const {
    if (FoodProductionMachine* burger = BurgerMachine())
        for (const auto& collider : burger->thisMachineColliders)
            if (collider) collider->SetEnabled(enable);
}

// Makes the next break start the tutorial, or starts it at once when the save already holds a
// broken machine. Without a save the machine is taken as working and only the hook is set.
void MechanicFTUE::Execute() {
    HideHand();
    bool broken = false;
    if (SaveDatasManager* save = SaveDatasManager::Instance()) {
        double& reliability = save->allSaveDatas.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue;
        // Tested first because the comparison below cannot sort these values out: positive
        // infinity would pass as a working machine, and NaN would fall into the broken case
        // without a warning.
        if (!std::isfinite(reliability)) {
            Engine::Log::Warning("Mechanic tutorial: the burger machine's reliability is not a number; read as broken",
                                 name());
            broken = true;
        } else if (reliability > 0.0) {
            // The reference writes straight into the save data: a reliability of 80 is replaced by
            // the tutorial's value, while 0 stays and counts as broken.
            reliability = FTUEManager::MechanicTutorialReliability;
        } else {
            broken = true;
        }
    }
    FoodProductionMachine* burger = BurgerMachine();
    if (burger == nullptr) {
        Missing("burger machine");
        return;
    }
    ArmForBreak(*burger);
    if (broken) {
        // The hook is taken out and the field cleared before the call, because StartRepairTutorial
        // may arm the same field again while the hook is still running.
        auto hook = std::move(burger->MachineBrokenFTUE);
        burger->MachineBrokenFTUE = nullptr;
        hook();
    }
}

void MechanicFTUE::ArmForBreak(FoodProductionMachine& burger) {
    Engine::Ref<MechanicFTUE> self(this);
    burger.MachineBrokenFTUE = [self] {
        if (self) self->MachineBroke();
    };
}

bool MechanicFTUE::BurgerBroken() {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    // Without a save the machine counts as not broken, so StartRepairTutorial arms the hook again
    // instead of opening the tutorial.
    if (save == nullptr) return false;
    return !FoodProductionMachine::Works(
        save->allSaveDatas.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue);
}

// Waits out a repair the player began, then decides afresh: a machine still broken goes back
// through MachineBroke, which checks the screen again, and a working one is armed for its next
// break. The manager is fetched in each round, so its disappearance also ends the wait. With
// checks every 0.5 seconds, a repair ending after 1.2 seconds is noticed at about 1.5.
Engine::Routine MechanicFTUE::AfterRunningRepair() {
    for (;;) {
        const MachineRepairManager* repair = MachineRepairManager::Instance();
        if (repair == nullptr || !repair->RepairRunning()) break;
        co_await Engine::Seconds(RepairPollSeconds);
    }
    if (BurgerBroken()) {
        MachineBroke();
    } else if (FoodProductionMachine* burger = BurgerMachine()) {
        ArmForBreak(*burger);
    }
}

// Only one tutorial may hold the screen. While another is shown, the start is handed to the
// manager's line-up routine, and StartRepairTutorial checks the machine's state when its turn
// comes.
void MechanicFTUE::MachineBroke() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr && ftue->ftueIsBeingShown) {
        Engine::Ref<MechanicFTUE> self(this);
        StartRoutine(ftue->LineUpFTUEForLater([self] {
            if (self) self->StartRepairTutorial();
        }));
        return;
    }
    StartRepairTutorial();
}

void MechanicFTUE::StartRepairTutorial() {
    // While it waited for the screen the player may have started a repair or
    // finished one: the panel would not show the repair the hand points at,
    // so the tutorial waits for that repair's end, or for the next break.
    if (const MachineRepairManager* repair = MachineRepairManager::Instance(); repair != nullptr && repair->RepairRunning()) {
        StartRoutine(AfterRunningRepair());
        return;
    }
    if (!BurgerBroken()) {
        if (FoodProductionMachine* burger = BurgerMachine()) ArmForBreak(*burger);
        return;
    }
    frame.Enter(*this);
    // The machine cannot be tapped until AfterBuyingBooth turns its colliders back on, so the
    // repair panel does not open before the booth is bought.
    EnableBurgerColliders(false);
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(machineBroken, nullptr, false, true, false, false);
    Engine::Ref<MechanicFTUE> self(this);
    Invoke(BoothDelay, [self] {
        if (self) self->ShowBooth();
    });
}

// Brings up the booth's sign with a working buy button, turns the camera and hand to it and waits
// for the purchase. A missing sign or button leaves the hand without a target, but the purchase
// hook is still set.
void MechanicFTUE::ShowBooth() {
    MachineRepairManager* repair = MachineRepairManager::Instance();
    MechanicBuyButton* sign = repair != nullptr ? repair->mechanicBuyButton.Get() : nullptr;
    Engine::Button* buy = sign != nullptr ? sign->buyButton.Get() : nullptr;
    if (sign != nullptr) sign->gameObject().SetActive(true);
    if (buy != nullptr) {
        buy->SetEnabled(true);
        buy->SetInteractable(true);
    }
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) {
        if (const CameraFocusPoint* point = mechanicBoothFocusPoint.Get())
            camera->TweenCameraFocus(*point, FeatureTutorialFrame::CameraTweenSeconds);
        else camera->FocusOnMechanic();
    }
    PointAtWorld(buy != nullptr ? &buy->transform() : nullptr, false, {60.0f, -70.0f});
    Engine::Ref<MechanicFTUE> self(this);
    if (repair != nullptr)
        repair->AfterBuyingMechanicBooth = [self] {
            if (self) self->AfterBuyingBooth();
        };
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->DisableChatSkip();
}

void MechanicFTUE::AfterBuyingBooth() {
    CloseBox();
    HideHand();
    Engine::Ref<MechanicFTUE> self(this);
    // The lambda looks up the machine and the manager when it runs, so it works with whatever
    // exists once the 2 seconds are over.
    Invoke(MachineDelay, [self] {
        if (!self) return;
        // Tapping the machine is what this stage asks for, so the colliders come back before the
        // hand points there.
        self->EnableBurgerColliders(true);
        self->FocusOnBurgerMachine();
        CloseBox();
        Engine::Transform* hand = self->burgerMachineHandPos.Get();
        if (hand == nullptr)
            if (FoodProductionMachine* burger = BurgerMachine()) hand = &burger->transform();
        self->PointAtWorld(hand, false, {});
        if (MachineRepairManager* repair = MachineRepairManager::Instance())
            repair->AfterShowingBrokenUIFTUE = [self] {
                if (self) self->AfterShowingRepairPanel();
            };
    });
}

void MechanicFTUE::AfterShowingRepairPanel() {
    // The gift is paid before the button states are refreshed, so the refresh runs with the 120
    // already added and the cash repair can be offered on that balance.
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(CashGift);
    RepairMachineUIElementsContainer* panel = MechanicRepairPanel();
    if (panel != nullptr) panel->UpdateButtonStates();
    PointAt(panel != nullptr ? panel->repairWithCashButton.Get() : nullptr, false, {270.0f, -20.0f});
    Engine::Ref<MechanicFTUE> self(this);
    if (MachineRepairManager* repair = MachineRepairManager::Instance())
        repair->AfterStartingRepairFTUE = [self] {
            if (self) self->AfterStartingRepair();
        };
}

// Swaps the repair panel between its usual finish options and the free one: true hides the video
// and gem buttons and shows the free row, false does the reverse.
void MechanicFTUE::ShowFreeRepairNow(bool free) {
    RepairMachineUIElementsContainer* panel = MechanicRepairPanel();
    if (panel == nullptr) return;
    if (panel->rvButton) panel->rvButton->gameObject().SetActive(!free);
    if (panel->repairNowWithGemsButton) panel->repairNowWithGemsButton->gameObject().SetActive(!free);
    // The parent needs no null test here, because FreeRepairNowButton returns only a button whose
    // parent exists and bears the row's name.
    if (Engine::Button* button = FreeRepairNowButton()) button->transform().parent()->gameObject().SetActive(free);
}

Engine::Button* MechanicFTUE::FreeRepairNowButton() {
    RepairMachineUIElementsContainer* panel = MechanicRepairPanel();
    if (panel == nullptr) return nullptr;
    // The search passes true because the row is inactive outside this stage, and it has to be
    // found in that state to be shown.
    for (Engine::Button* button : panel->gameObject().GetComponentsInChildren<Engine::Button>(true))
        if (Engine::Transform* row = button->transform().parent(); row != nullptr && row->gameObject().name() == FreeRepairRow)
            return button;
    return nullptr;
}

void MechanicFTUE::AfterStartingRepair() {
    // Both keys are written when the repair starts, not when it ends, so quitting during the
    // repair still leaves the tutorial marked as finished.
    world().prefs().SetInt(TutorialKeys::MechanicFTUEFinished, 1);
    world().prefs().SetInt(TutorialKeys::MechanicRepairFTUETriggeredOnBurgerMachine, 1);
    Engine::Ref<MechanicFTUE> self(this);
    if (MachineRepairManager* repair = MachineRepairManager::Instance())
        repair->AfterFinishingRepairFTUE = [self] {
            if (self) self->AfterFinishingRepair();
        };
    // The free row is shown before the hand is placed, so the hand's target is already active.
    ShowFreeRepairNow(true);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(RepairNowText, nullptr, false, false, true, false);
    PointAt(FreeRepairNowButton(), false, {270.0f, -20.0f}, true);
    if (box != nullptr) box->DisableChatSkip();
}

void MechanicFTUE::AfterFinishingRepair() {
    frame.Leave(*this, DesignEvent);
    EnableBurgerColliders(true);
    // Its end shows the booth for good.
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->RepairFTUEFinished();
    // Puts the video and gem buttons back for later repairs, which are not free.
    ShowFreeRepairNow(false);
}

}  // namespace Game
