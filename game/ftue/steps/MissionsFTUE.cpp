/*
 * Teaches the first mission as a chain of hooks: Execute clears the screen and shows the strip,
 * then reading, tapping, producing, completing, claiming and closing each lead to the next stage.
 * The hooks are set on the strip entry, the produce button, the mission chain and the panel, and
 * each calls back into this step. Controls are switched off and on between stages so that the
 * wanted tap is the one available. The taught machine's index is shared by the stages, and
 * AfterClosingPanel lifts the flags, marks and control locks set along the way.
 */
#include "game/ftue/steps/MissionsFTUE.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/ui/CanvasGroup.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionHudUi.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/MissionsUIManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <string>

namespace Game {
namespace {

void MissionsTutorialMarks(bool enable) {
    if (ExclamationAndUpgradeMarkManger* marks = ExclamationAndUpgradeMarkManger::Instnace())
        marks->EnableOrDisableMarksFTUE(enable);
}

// Both flags move together. MechanicFTUE::MachineBroke reads ftueIsBeingShown, so a burger machine
// breaking during this tutorial has its own tutorial lined up for later.
void MissionsTutorialFlags(bool shown) {
    if (FTUEManager* ftue = FTUEManager::Instance()) {
        ftue->ftueIsBeingShown = shown;
        ftue->missionFTUEIsBeingShown = shown;
    }
}

void RefreshMissionPanel() {
    if (MissionsUIManager* panel = MissionsUIManager::Instance()) panel->UpdateUIs();
}

}  // namespace

// Gives null for a negative index, for one past the end and for an empty entry, so the lists may
// differ in length: index 3 in a list of three gives null. The negative test comes before the cast
// to an unsigned size.
template <class T>
T* MissionsFTUE::ByMachine(const std::vector<Engine::Ref<T>>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

// A stored index has to pass the count and name both a machine and a hand position: 12 fails the
// limit of 10, and 4 fails if either list has no entry there. A focus point is not required, since
// AfterTappingMission merely skips the camera move without one. The scene's index is returned as
// it is, without these checks.
std::int32_t MissionsFTUE::LoadFirstMachineIndex() const {
    const Engine::Prefs& prefs = world().prefs();
    if (!prefs.HasKey(FirstMachineIndexKey)) return firstUnlockedMachineIndex;
    const std::int32_t stored = prefs.GetInt(FirstMachineIndexKey, firstUnlockedMachineIndex);
    // The store is outside input: an index the step cannot teach would leave it waiting for ever.
    if (stored < 0 || stored >= MachineCount || ByMachine(productionMachines, stored) == nullptr ||
        ByMachine(burgerProduceHandPos, stored) == nullptr) {
        Engine::Log::Warning("Missions tutorial: stored \"" + std::string(FirstMachineIndexKey) + "\" " +
                                 std::to_string(stored) + " is not a machine it can teach; machine " +
                                 std::to_string(firstUnlockedMachineIndex) + " taught",
                             name());
        return firstUnlockedMachineIndex;
    }
    return stored;
}

void MissionsFTUE::SendEvent(const char* event) { GameAnalyticsController::NewDesignEvent(world(), event); }

// Turned off when the mission is tapped and again when the panel opens, and back on only in
// AfterClosingPanel.
void MissionsFTUE::EnableControls(bool enable) {
    for (const auto& button : uiButtonsToDisable)
        if (button) button->SetInteractable(enable);
    for (const auto& collider : produceColliders)
        if (collider) collider->SetEnabled(enable);
}

// Kept apart from EnableControls because the produce buttons open for just one stage, between the
// mission tap and the produce press, and then again at the end.
void MissionsFTUE::EnableProduceButtons(bool enable) {
    for (const auto& collider : machinesProduceButtonColliders)
        if (collider) collider->SetEnabled(enable);
}

void MissionsFTUE::SetStripInteractable(bool interactable) {
    if (Engine::Button* strip = missionOnHudButton.Get()) strip->SetInteractable(interactable);
}

void MissionsFTUE::Execute() {
    // Set before anything else, so code that tests the flags during the steps below already sees a
    // tutorial on screen.
    MissionsTutorialFlags(true);
    if (FoodProductionMachine* machine = ByMachine(productionMachines, firstUnlockedMachineIndex)) machine->StopProduction();
    if (RvManager* offers = RvManager::Instance()) offers->CloseAllRVButtons();
    if (GameManager* game = GameManager::Instance()) game->ForceStopAllHoldClickButtons();
    HideHand();
    MissionHUD* strip = missionHUD.Get();
    if (strip != nullptr) strip->MissionPanelOpenedHideHand();
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = false;
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
        // Open panels are closed before the strip is brought up, leaving the strip and the
        // narrator as the things to look at.
        registry->CloseAllPanels(false);
        registry->FadeOutOnScreenButtons();
    }
    if (strip != nullptr) {
        // The strip follows the "Missions" HUD button, which comes only at this
        // tutorial's end: until then it is shown here.
        strip->gameObject().SetActive(true);
        if (Engine::CanvasGroup* group = strip->thisGroup.Get()) {
            group->SetAlpha(1.0f);
            group->SetBlocksRaycasts(true);
        }
        strip->UpdateHud();
        strip->TweenInForFTUE();
    } else {
        Missing("mission strip");
    }
    Engine::Ref<MissionsFTUE> self(this);
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(
            missionIntro,
            [self] {
                if (self) self->AfterReadingIntro();
            },
            false, false, true, true);
    MissionsTutorialMarks(false);
    SendEvent("ftue:p1:mission_displayed");
    // The strip stays dead while the intro is read; AfterReadingIntro wakes it once its tap hook
    // is in place.
    SetStripInteractable(false);
    EnableProduceButtons(false);
    firstUnlockedMachineIndex = LoadFirstMachineIndex();
}

void MissionsFTUE::AfterReadingIntro() {
    SendEvent("ftue:p1:mission_intro");
    MissionHudUi* row = missionHudUi.Get();
    PointAt(missionOnHudButton.Get(), false, {100.0f, -40.0f});
    CloseBox();
    Engine::Ref<MissionsFTUE> self(this);
    if (row != nullptr)
        row->AfterTappingMissionFTUE = [self] {
            if (self) self->AfterTappingMission();
        };
    else Missing("mission strip entry");
    // Enabled last, after the hook is set, so a quick tap cannot arrive while nothing is listening
    // for it.
    SetStripInteractable(true);
}

void MissionsFTUE::AfterTappingMission() {
    SendEvent("ftue:p1:mission_01_clicked");
    HideHand();
    // The open row's tap leads to the mission's place: that panel would cover the produce button.
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels(false);
    EnableControls(false);
    // The same index picks the hand position, the machine and the focus point, which ties the
    // three lists together by position.
    const std::int32_t index = firstUnlockedMachineIndex;
    PointAtWorld(ByMachine(burgerProduceHandPos, index), false, {});
    Engine::Ref<MissionsFTUE> self(this);
    // The completion hook is set before the produce buttons are enabled, so a batch started from
    // here cannot finish the mission unheard.
    if (MissionsManager* chain = MissionsManager::Instance())
        chain->AfterCompletingMissionFTUE = [self] {
            if (self) self->AfterCompletingMission();
        };
    FoodProductionMachine* machine = ByMachine(productionMachines, index);
    if (FoodProductionMachineButton* button = machine != nullptr ? machine->foodProductionMachineButton.Get() : nullptr)
        button->AfterPressingProduceFoodButtonFTUE = [self] {
            if (self) self->AfterPressingProduce();
        };
    else Missing("produce button");
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (const CameraFocusPoint* point = ByMachine(productionMachineFocusPoints, index); camera != nullptr && point != nullptr)
        camera->TweenCameraFocus(*point, CameraTweenSeconds);
    EnableProduceButtons(true);
    // Done before the hook was set (a batch already under way): no batch to wait for.
    const SaveDatasManager* save = SaveDatasManager::Instance();
    // The empty test has to come first, because front() on an empty list is undefined.
    if (save != nullptr && !save->allSaveDatas.missionsProgresses.empty() &&
        save->allSaveDatas.missionsProgresses.front().missionsCompleted) {
        // The hook is cleared before the direct call, so a later completion signal cannot run the
        // same stage a second time.
        if (MissionsManager* chain = MissionsManager::Instance()) chain->AfterCompletingMissionFTUE = nullptr;
        AfterCompletingMission();
    }
}

// Locks the strip and the produce buttons while the batch is made and speeds up game time: at a
// scale of 3, 30 seconds of game time pass in 10 real ones. AfterCompletingMission sets the speed
// back.
void MissionsFTUE::AfterPressingProduce() {
    SendEvent("ftue:p1:mission_01_burger_machine_clicked");
    HideHand();
    SetStripInteractable(false);
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnProductionMachine(0);
    EnableProduceButtons(false);
    world().time().SetTimeScale(ProducingTimeScale);
}

void MissionsFTUE::AfterCompletingMission() {
    // Comes first so the claim stages run at normal speed. If the mission was already done at the
    // tap, the speed was never raised here and this changes nothing.
    world().time().SetTimeScale(1.0f);
    // A batch pressed elsewhere may have completed it first: the produce hook goes with it.
    if (FoodProductionMachine* machine = ByMachine(productionMachines, firstUnlockedMachineIndex))
        if (FoodProductionMachineButton* button = machine->foodProductionMachineButton.Get())
            button->AfterPressingProduceFoodButtonFTUE = nullptr;
    // The strip was locked during production; its tap now has to open the panel, whose fade-in
    // hook leads to AfterOpeningPanel.
    SetStripInteractable(true);
    PointAt(missionCompleteClaimButton.Get(), false, {150.0f, -40.0f});
    Engine::Ref<MissionsFTUE> self(this);
    if (CanvasGroupDoFader* panel = missionPanel.Get())
        panel->AfterFadingInFTUE = [self] {
            if (self) self->AfterOpeningPanel();
        };
    else Missing("mission panel");
    if (GameManager* game = GameManager::Instance()) game->ForceStopAllHoldClickButtons();
    // The list is held still so the claim button cannot scroll away from under the hand;
    // AfterClosingPanel releases it.
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(false);
}

void MissionsFTUE::AfterOpeningPanel() {
    SendEvent("ftue:p1:mission_01_claim");
    // The cards are built right after the panel's open hook: the hand goes on their claim a frame later.
    StartRoutine(PointAtClaimWhenBuilt());
    Engine::Ref<MissionsFTUE> self(this);
    if (MissionsManager* chain = MissionsManager::Instance())
        chain->AfterClaimingRewardFTUE = [self] {
            if (self) self->AfterClaimingReward();
        };
    EnableControls(false);
}

Engine::Button* MissionsFTUE::FindPanelClaim() const {
    const CanvasGroupDoFader* panel = missionPanel.Get();
    if (panel == nullptr) return nullptr;
    // Returns the first match in search order, so if several cards hold a button of this name the
    // hand goes to the first one found.
    for (Engine::Button* button : panel->gameObject().GetComponentsInChildren<Engine::Button>(false))
        if (button->gameObject().name() == claimButtonName) return button;
    return nullptr;
}

Engine::Routine MissionsFTUE::PointAtClaimWhenBuilt() {
    co_await Engine::NextFrame();
    Engine::Button* claim = FindPanelClaim();
    // The field is overwritten even when no claim is found, so it cannot keep a button from an
    // earlier opening.
    missionClaimButtonInsideMissionPanel = claim != nullptr ? Engine::Ref<Engine::Button>(*claim) : Engine::Ref<Engine::Button>{};
    PointAt(claim, false, {150.0f, -40.0f});
}

void MissionsFTUE::AfterClaimingReward() {
    SendEvent("ftue:p1:mission_01_cash_collect");
    Engine::Button* close = closeButton.Get();
    const FTUEManager* ftue = FTUEManager::Instance();
    // Without the manager the offset is a default Vector2 and the hand still gets its target.
    PointAt(close, true, ftue != nullptr ? ftue->handOffsetForCloseButton : Engine::Vector2{});
    if (close != nullptr) {
        // AfterOpeningPanel switched off uiButtonsToDisable; the close button is enabled by itself
        // in case it is among them, while the rest stay locked.
        close->SetInteractable(true);
        Engine::Ref<MissionsFTUE> self(this);
        // The subscription is kept in a member so that AfterClosingPanel can end it.
        closeClicked_ = close->onClick.AddListener([self] {
            if (self) self->AfterClosingPanel();
        });
    }
    RefreshMissionPanel();
}

void MissionsFTUE::AfterClosingPanel() {
    // Dropped first, so closing the panel later in normal play does not run this ending again.
    closeClicked_.Reset();
    HideHand();
    // Its end arms the supplies tutorial, which looks a frame later: both flags are clear by then.
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->MissionFTUEFinished();
    EnableControls(true);
    MissionHUD::updateHud.Invoke();
    MissionsTutorialMarks(true);
    SendEvent("ftue:p1:mission_01_close");
    MissionsTutorialFlags(false);
    // Repeats the refresh made after the claim, this time with the tutorial flags cleared, so the
    // panel is drawn for normal play.
    RefreshMissionPanel();
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
    EnableProduceButtons(true);
}

}  // namespace Game
