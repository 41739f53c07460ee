/*
 * Leads the player through a first automatic production run, from a temporary manager's event to
 * the start of the run. Each stage sets up the next: the request starts the tutorial at once or
 * lines it up, a tap on the manager moves the hand to the popup's free button, and the start of
 * production ends it. Meanwhile the class-wide run length has its tutorial value and the popup
 * offers the free button in place of the video one; the last stage puts both back. The callbacks
 * hold a checked reference to this component, since it may be gone when they run.
 */
#include "game/ftue/steps/AutoproductionFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/missions/MissionHUD.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/RvManager.h"

namespace Game {

void AutoproductionFTUE::Start() {
    frame.hud = FeatureTutorialFrame::HudMode::Both;
    frame.images = true;
    frame.supply = true;
    Engine::Ref<AutoproductionFTUE> self(this);
    // The camera step reads managerIndex when it is called, because the machine is not known until
    // the event arrives.
    frame.camera = [self] {
        if (!self) return;
        const auto index = static_cast<std::size_t>(self->managerIndex);
        if (index < self->areaFocusPoints.size()) TutorialCameraMoves::FocusOn(self->areaFocusPoints[index].Get());
    };
    request_ = ManagerCharacter::OnTempManagerActiveFTUE.Subscribe([self](std::int32_t index) {
        if (self) self->ShowAutoProdcutionFTUE(index);
    });
}

void AutoproductionFTUE::OnDestroy() {
    // The class-wide length would carry the tutorial's 60 s into the next game.
    if (IsAutoProductionFTUEShowing) IsAutoProductionFTUEShowing = false;
    ManagerCharacter::AUTO_PRODUCTION_MAX_TIME = UsualRunSeconds;
}

// Looked up anew at each use; null when the manager, the popup object or its component is missing.
AutoProductionRvPopup* AutoproductionFTUE::Popup() const {
    const RvManager* offers = RvManager::Instance();
    return offers != nullptr && offers->autoProductionRvPopup
               ? offers->autoProductionRvPopup->GetComponent<AutoProductionRvPopup>()
               : nullptr;
}

// The two buttons are switched as opposites: true shows the free one and hides the video one,
// false the reverse.
void AutoproductionFTUE::SetPopupButtons(bool tutorial) {
    AutoProductionRvPopup* popup = Popup();
    if (popup == nullptr) return;
    if (popup->freeButton) popup->freeButton->gameObject().SetActive(tutorial);
    if (popup->videoButton) popup->videoButton->gameObject().SetActive(!tutorial);
}

void AutoproductionFTUE::ShowAutoProdcutionFTUE(std::int32_t index) {
    // The first event uses up the subscription, even if the key or the index then prevents the
    // tutorial.
    request_.Reset();
    managerIndex = index;
    if (world().prefs().GetInt(TutorialKeys::AutoProductionFinished, 0) != 0) return;
    const auto at = static_cast<std::size_t>(index);
    // Later steps use this index on the hand points without a check of their own, so it is tested
    // here. With ten entries in both lists, 9 passes and 10 is refused.
    if (index < 0 || at >= handtapTargetPositions.size() || at >= areaFocusPoints.size()) {
        Engine::Log::Warning("Automatic production tutorial: no hand or focus point for machine " + std::to_string(index) +
                                 "; not started",
                             name());
        return;
    }
    ManagersManager* managers = ManagersManager::Instance();
    if (managers != nullptr && at < managers->managerCharacters.size()) managerCharacter = managers->managerCharacters[at];
    // A focus point set in the scene wins; the camera's shared list fills in just an empty one.
    if (!areaFocusPoints[at])
        if (const CameraFocusOnPoints* points = CameraFocusOnPoints::Instance();
            points != nullptr && at < points->productionMachineManagerFocusPoints.size())
            areaFocusPoints[at] = points->productionMachineManagerFocusPoints[at];
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr || !ftue->ftueIsBeingShown) {
        StartFTUE();
        return;
    }
    Engine::Ref<AutoproductionFTUE> self(this);
    // Another tutorial is on screen, so the start is handed to the manager's line.
    StartRoutine(ftue->LineUpFTUEForLater([self] {
        if (self) self->StartFTUE();
    }));
}

void AutoproductionFTUE::StartFTUE() {
    // Checked again because time may have passed in the line since the request was tested.
    if (world().prefs().GetInt(TutorialKeys::AutoProductionFinished, 0) != 0) return;
    ftueTriggerred = true;
    IsAutoProductionFTUEShowing = true;
    frame.Enter(*this);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(introToAutoProductionCharacter, nullptr, false, true, false, false);
    SetPopupButtons(true);
    // The longer or shorter run has to be in force before the manager can be tapped, which the
    // delayed step below allows.
    ManagerCharacter::AUTO_PRODUCTION_MAX_TIME = TutorialRunSeconds;
    world().prefs().SetInt(TutorialKeys::AutoProductionFinished, 1);
    Engine::Ref<AutoproductionFTUE> self(this);
    Invoke(HandDelay, [self] {
        if (!self) return;
        const auto index = static_cast<std::size_t>(self->managerIndex);
        FTUEManager* ftue = FTUEManager::Instance();
        if (ftue != nullptr && self->handtapTargetPositions[index])
            ftue->ShowHandTapInWorld(*self->handtapTargetPositions[index], false, {60.0f, -70.0f});
        ManagerCharacter* manager = self->managerCharacter.Get();
        if (manager == nullptr) return;
        // The manager may still be inactive, so it is activated before it is made tappable and
        // given its callback.
        if (!manager->gameObject().activeInHierarchy()) manager->ActivateThisManagerForRV();
        manager->EnableInteractable(true);
        manager->OnManagerCliked = [self] {
            if (self) self->AfterTappingManager();
        };
    });
    MissionHUD::updateHud.Invoke();
}

void AutoproductionFTUE::AfterTappingManager() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, true, false);
    AutoProductionRvPopup* popup = Popup();
    FTUEManager* ftue = FTUEManager::Instance();
    // Without a popup, a free button or its rectangle the hand is not moved, but the callback
    // below is set all the same.
    Engine::Button* accept = popup != nullptr ? popup->freeButton.Get() : nullptr;
    Engine::RectTransform* rect = accept != nullptr ? accept->GetComponent<Engine::RectTransform>() : nullptr;
    if (ftue != nullptr && rect != nullptr) ftue->ShowHandTapInUI(*rect, false, {250.0f, -50.0f});
    Engine::Ref<AutoproductionFTUE> self(this);
    // This hook belongs to the popup class, not to one popup, so it can be set even when Popup
    // finds none.
    AutoProductionRvPopup::AfterAutoProductionStartFTUE = [self] {
        if (self) self->AfterStartingProduction();
    };
}

// Undoes what StartFTUE set up: screen, camera frame, showing flag, popup buttons and run length.
// The preference stays at 1.
void AutoproductionFTUE::AfterStartingProduction() {
    TutorialCameraMoves::GiveBackScreen();
    frame.Leave(*this, DesignEvent);
    IsAutoProductionFTUEShowing = false;
    SetPopupButtons(false);
    if (ManagersManager* managers = ManagersManager::Instance()) managers->ActivateManagerForAlreadyUnlockedMachine();
    // OnDestroy sets the same value for a tutorial that never gets this far.
    ManagerCharacter::AUTO_PRODUCTION_MAX_TIME = UsualRunSeconds;
}

}  // namespace Game
