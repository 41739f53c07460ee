/*
 * Puts the scene into a restricted state while a tutorial holds the screen, and undoes it
 * afterwards. Enter raises the sequencer's shown flag, clears panels and offers, stops camera
 * movement, then records button and collider states before switching them off. DisableControls
 * works from those records, so it can run again without taking new ones. Leave writes the records
 * back and lowers the flag last. The `entered_` flag ties the two ends together: records are taken
 * once per entry and restored once.
 */
#include "game/ftue/FeatureTutorialFrame.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/layout/PlusIconsOnFloor.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/missions/MissionHUD.h"
#include "game/upgrades/rv/RvManager.h"

namespace Game {
namespace {

void FramePlusIcons(Engine::World& world, bool enable) {
    for (PlusIconsOnFloor* icons : world.FindObjectsOfType<PlusIconsOnFloor>(true)) icons->EnableAllPlusIconsCanvas(enable);
}

void FrameMarks(bool enable) {
    if (ExclamationAndUpgradeMarkManger* marks = ExclamationAndUpgradeMarkManger::Instnace())
        marks->EnableOrDisableMarksFTUE(enable);
}

void FrameHudButtonsInteractable(bool enable) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        registry->EnableOrDisableActiveHUDButtonsInteractable(enable);
}

}  // namespace

// Records a button's state before anything is switched off. An empty reference is skipped, and a
// button without an image keeps the default `raycast` of true, which Restore then has nothing to
// apply to.
void FeatureTutorialFrame::Keep(const Engine::Ref<Engine::Button>& button, std::vector<ButtonState>& into) const {
    if (!button) return;
    ButtonState state;
    state.button = button;
    state.interactable = button->interactable();
    if (const auto* image = button->GetComponent<Engine::Image>()) state.raycast = image->raycastTarget();
    into.push_back(state);
}

// Buttons are looked up through their references again on each call, so one that has gone since it
// was recorded is passed over.
void FeatureTutorialFrame::DisableKept(const std::vector<ButtonState>& kept, bool withImages) const {
    for (const ButtonState& state : kept) {
        Engine::Button* button = state.button.Get();
        if (button == nullptr) continue;
        button->SetInteractable(false);
        if (withImages)
            if (auto* image = button->GetComponent<Engine::Image>()) image->SetRaycastTarget(false);
    }
}

void FeatureTutorialFrame::Restore(const std::vector<ButtonState>& kept) {
    for (const ButtonState& state : kept) {
        Engine::Button* button = state.button.Get();
        if (button == nullptr) continue;
        button->SetInteractable(state.interactable);
        if (auto* image = button->GetComponent<Engine::Image>()) image->SetRaycastTarget(state.raycast);
    }
}

// The shown flag goes up first because lined-up tutorials wait on it. The owner must outlive the
// delayed calls, which run through it.
void FeatureTutorialFrame::Enter(Engine::Component& owner) {
    Engine::World& world = owner.world();
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr) ftue->ftueIsBeingShown = true;
    if (RvManager* offers = RvManager::Instance()) offers->CloseAllRVButtons();
    if (GameManager* game = GameManager::Instance()) game->ForceStopAllHoldClickButtons();
    if (ftue != nullptr && ftue->handAnimTarget) ftue->handAnimTarget->gameObject().SetActive(false);

    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    if (registry != nullptr) registry->CloseAllPanels(false);
    if (CameraMover* mover = CameraMover::Instance()) mover->canMove = false;
    // Every mode but ButtonsOff fades. Both fades and blocks the HUD buttons in this call;
    // FadeThenButtonsOff fades now and blocks them 0.03 s later.
    const bool fade = hud != HudMode::ButtonsOff;
    if (fade && registry != nullptr) registry->FadeOutOnScreenButtons();
    if (hud == HudMode::ButtonsOff || hud == HudMode::Both) FrameHudButtonsInteractable(false);
    if (hud == HudMode::FadeThenButtonsOff) owner.Invoke(ButtonsOffDelay, [] { FrameHudButtonsInteractable(false); });

    if (camera) {
        if (cameraAtOnce) {
            camera();
        } else {
            // The delayed call holds its own copy of the camera function, so it doesn't reach back
            // into this frame, and changing `camera` within the 0.5 s has no effect on it.
            std::function<void()> focus = camera;
            owner.InvokeRealtime(CameraDelay, [focus] {
                if (GlobalVariablesContainer* panels = GlobalVariablesContainer::Instance()) panels->CloseAllPanels(false);
                focus();
            });
        }
    }

    // Recording must come before DisableControls. If a second Enter recorded again, a button found
    // interactable at first would be stored as off, and Leave would keep it off.
    if (!entered_) {
        // What a second Enter finds is already the frame's: keep the first.
        buttons_.clear();
        supplyButtons_.clear();
        colliders_.clear();
        for (const auto& button : uiButtonsToDisable) Keep(button, buttons_);
        for (const auto& collider : produceColliders)
            if (collider) colliders_.push_back({collider, collider->enabled()});
        if (supply)
            for (FoodSupplyStack* stack : world.FindObjectsOfType<FoodSupplyStack>(true))
                Keep(stack->supplyButton, supplyButtons_);
    }
    entered_ = true;
    DisableControls();
    DisableKept(supplyButtons_, false);
    FramePlusIcons(world, false);
    FrameMarks(false);
    MissionHUD::updateHud.Invoke();
}

// Covers the listed buttons and the colliders, not the raw-supply buttons, which Enter disables
// separately. The recorded states stay untouched, so Leave still returns the first ones.
void FeatureTutorialFrame::DisableControls() {
    DisableKept(buttons_, images);
    for (const ColliderState& state : colliders_)
        if (Engine::Collider* collider = state.collider.Get()) collider->SetEnabled(false);
}

// Without a preceding Enter no button or collider is restored, but the hand, narrator box and
// highlight are still closed, and the icons and marks still come on. An empty `designEvent` sends
// nothing.
void FeatureTutorialFrame::Leave(Engine::Component& owner, std::string_view designEvent) {
    Engine::World& world = owner.world();
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr && ftue->handAnimTarget) ftue->handAnimTarget->gameObject().SetActive(false);
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, true, false);
    if (ftue != nullptr && ftue->highlightMaskPanel && ftue->highlightMaskPanel->gameObject().activeSelf())
        ftue->OpenOrClosePanelHighlightPanel(false);
    if (entered_) {
        Restore(buttons_);
        for (const ColliderState& state : colliders_)
            if (Engine::Collider* collider = state.collider.Get()) collider->SetEnabled(state.enabled);
        // The raw-supply buttons belong to the supplies tutorial until it is done.
        if (world.prefs().GetInt(TutorialKeys::SuppliesFTUEFinished, 0) == 1) Restore(supplyButtons_);
    }
    entered_ = false;
    FramePlusIcons(world, true);
    FrameMarks(true);
    if (!designEvent.empty()) GameAnalyticsController::NewDesignEvent(world, designEvent);
    // Lowered only after the controls are back, so a tutorial waiting for a free screen doesn't
    // record states this frame still holds.
    if (ftue != nullptr) ftue->ftueIsBeingShown = false;
}

}  // namespace Game
