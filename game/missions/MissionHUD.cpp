/*
 * Runs the mission strip: which entry shows, whether the strip can be seen and tapped, its hand
 * hints and its placement. Start and the updateHud event refresh the first entry from the first
 * saved row, and LateUpdate keeps the strip in step with its button in between. HintCycle loops
 * from Start on and launches HandRoutine for each hint, keeping the handles so that
 * MissionPanelOpenedHideHand can stop it. The remaining methods bring the entry in for the
 * tutorial and move the strip to the side or back to the bottom.
 */
#include "game/missions/MissionHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/missions/MissionHudUi.h"

namespace Game {

void MissionHUD::OnEnable() {
    updateHudSubscription_ = updateHud.Subscribe([this] { UpdateHud(); });
}

void MissionHUD::OnDisable() { updateHudSubscription_.Reset(); }

void MissionHUD::Start() {
    if (!thisCanvas) thisCanvas = GetComponent<Engine::Canvas>();
    // HintCycle never returns, so the flag prevents a second loop if Start runs again.
    if (!hintCycleStarted_) {
        hintCycleStarted_ = true;
        StartRoutine(HintCycle());
    }
    UpdateHud();
}

MissionHudUi* MissionHUD::FirstEntry() const { return missionHudUis.empty() ? nullptr : missionHudUis.front().Get(); }

void MissionHUD::UpdateHud() {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    const std::vector<MissionProgress>* rows = save != nullptr ? &save->allSaveDatas.missionsProgresses : nullptr;
    if (rows == nullptr || rows->empty()) {
        // Hints stop as well, so that no hand is left pointing at an entry that is about to be
        // hidden.
        MissionPanelOpenedHideHand();
        for (const Engine::Ref<MissionHudUi>& entry : missionHudUis)
            if (entry) entry->gameObject().SetActive(false);
    } else if (MissionHudUi* first = FirstEntry()) {
        const bool tutorialDone = world().prefs().GetInt(FTUEManager::MissionFTUEDone, 0) != 0;
        // One entry is in use at a time, the first in the list, and it stands for the first saved
        // row.
        for (const Engine::Ref<MissionHudUi>& entry : missionHudUis)
            if (entry && entry.Get() != first) entry->gameObject().SetActive(false);
        // Once the missions tutorial is done a hidden first row shows no entry.
        const bool shown = !tutorialDone || rows->front().missionRevealed;
        first->gameObject().SetActive(shown);
        if (shown) first->UpdateUi();
    }
    FollowButton();
}

void MissionHUD::FollowButton() {
    const FTUEManager* ftue = FTUEManager::Instance();
    // Leaves alpha and raycasts alone during the missions tutorial; this runs every frame and
    // would otherwise overwrite what was set for it.
    if (ftue != nullptr && ftue->missionFTUEIsBeingShown) return;
    if (Engine::CanvasGroup* group = thisGroup.Get()) {
        const Engine::Button* button = thisButon.Get();
        // A missing button counts as not interactable, which hides the strip.
        const bool shown = button != nullptr && button->IsInteractable();
        group->SetAlpha(shown ? 1.0f : 0.0f);
        // A strip out of sight takes no taps from what lies under it.
        group->SetBlocksRaycasts(shown);
    }
}

// The HUD button is shown and hidden by others without a refresh of the strip.
void MissionHUD::LateUpdate() { FollowButton(); }

void MissionHUD::MissionPanelOpenedHideHand() {
    // Handles are cleared after the stop, so the next hint does not try to stop a routine that has
    // already ended here.
    for (Engine::RoutineHandle* routine : {&missionHudHandShowRoutine, &claimHandShowRoutines}) {
        if (*routine) StopRoutine(*routine);
        *routine = {};
    }
    // A stopped HandRoutine never reaches the line that hides its hand, so both hands are switched
    // off here.
    for (const Engine::Ref<HandAnimTarget>* hand : {&handAnimTarget, &handForClaimButton})
        if (*hand) (*hand)->gameObject().SetActive(false);
}

// Each round waits, shows at most one hint, then waits AfterHintSeconds. A round that is blocked
// by a tutorial step or has no fitting row still goes through both waits.
Engine::Routine MissionHUD::HintCycle() {
    for (;;) {
        const SaveDatasManager* save = SaveDatasManager::Instance();
        // Checked every round, so the later delay takes effect during play once missionIndex
        // passes the limit.
        if (save != nullptr && save->allSaveDatas.missionIndex > LaterHintsAfterMission)
            delayForShowingHand = LaterDelayForShowingHand;
        co_await Engine::Seconds(delayForShowingHand);
        const FTUEManager* ftue = FTUEManager::Instance();
        const bool stepShown = ftue != nullptr && ftue->ftueIsBeingShown;
        // Fetched again because the pointer from before the wait may no longer be valid.
        save = SaveDatasManager::Instance();
        if (!stepShown && save != nullptr && world().prefs().GetInt(FTUEManager::MissionFTUEDone, 0) == 1) {
            for (const MissionProgress& row : save->allSaveDatas.missionsProgresses) {
                // The first row that is completed or revealed decides the hint. With a hidden row,
                // a revealed one and a completed one, the second gets it and the third is not
                // looked at.
                if (!row.missionsCompleted && !row.missionRevealed) continue;
                // The names are kept: the completed row's hand is `handAnimTarget`.
                const bool completed = row.missionsCompleted;
                Engine::RoutineHandle& routine = completed ? missionHudHandShowRoutine : claimHandShowRoutines;
                const Engine::Ref<HandAnimTarget>& hand = completed ? handAnimTarget : handForClaimButton;
                // The hand from an earlier round may still be showing; its routine must end before
                // the handle is overwritten, or it could hide the new hint too early.
                if (routine) StopRoutine(routine);
                routine = hand ? StartRoutine(HandRoutine(hand)) : Engine::RoutineHandle{};
                break;
            }
        }
        co_await Engine::Seconds(AfterHintSeconds);
    }
}

// The ref is taken by value because the coroutine outlives the call that starts it and needs a
// copy of its own.
Engine::Routine MissionHUD::HandRoutine(Engine::Ref<HandAnimTarget> hand) {
    MissionHudUi* first = FirstEntry();
    if (!hand || first == nullptr || !first->panel) co_return;
    ShowHandTapInUI(*hand, *first->panel, false, HandOffset);
    co_await Engine::Seconds(HandShownSeconds);
    // The hand may have been destroyed during the wait, so the ref is tested again.
    if (hand) hand->gameObject().SetActive(false);
}

void MissionHUD::ShowHandTapInUI(HandAnimTarget& hand, Engine::RectTransform& target, bool flipped, Engine::Vector2 offset) {
    hand.ui = true;
    hand.gameObject().SetActive(true);
    hand.PlayTap();
    hand.target = target.transform();
    hand.offset = offset;
    hand.flippedHand = flipped;
}

void MissionHUD::ScaleSetToZero() {
    // Zero scale makes the entry vanish while its object stays active.
    if (MissionHudUi* first = FirstEntry(); first != nullptr && first->panel)
        first->panel->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

// Plays the entry's arrival in the tutorial: 0.5 s to grow, a 1 s pause, then 0.35 s to move into
// place, so taps are accepted again after about 1.85 s.
void MissionHUD::TweenInForFTUE() {
    MissionHudUi* first = FirstEntry();
    if (first == nullptr || !first->panel) return;
    Engine::RectTransform& entry = *first->panel;
    entry.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (centerPoint) entry.transform().SetPosition(centerPoint->transform().position());
    first->canInteract = false;
    // The tween callbacks run long after this method has returned, so they hold refs and test them
    // instead of keeping the local references.
    Engine::Ref<MissionHudUi> entryUi(*first);
    Engine::Ref<Engine::RectTransform> entryRect(entry);
    const Engine::Vector2 rest{startPoint.x, startPoint.y};
    // OutBack swings past 1.2 before it settles there.
    Engine::Tweens::DOScale(entry.transform(), 1.2f, 0.5f).SetEase(Engine::Ease::OutBack).OnComplete([entryUi, entryRect, rest] {
        if (!entryRect) return;
        // The move starts a second after the scale-up; it shrinks back to 1 as it goes.
        Engine::Tweens::DOAnchorPos(*entryRect, rest, 0.35f)
            .SetDelay(1.0f)
            .OnStart([entryRect] {
                // The shrink takes 0.25 s against 0.35 s for the move, so the entry is back at
                // full size before it arrives.
                if (entryRect) Engine::Tweens::DOScale(entryRect->transform(), 1.0f, 0.25f);
            })
            .OnComplete([entryUi] {
                if (entryUi) entryUi->canInteract = true;
            });
    });
}

void MissionHUD::SetPanelToSide(Engine::RectTransform& refRect) {
    Engine::RectTransform* strip = panel.Get();
    if (strip == nullptr) return;
    Engine::Transform& own = strip->transform();
    Engine::Transform* parent = own.parent();
    // Parent and position among the siblings are noted first, because the move below gives up
    // both.
    const int sibling = own.GetSiblingIndex();
    // The strip sits under refRect just for the placement: pivot and anchors at (1, 0) put its
    // lower right corner on that of refRect. It then returns to its old parent, with the place it
    // was given kept.
    own.SetParent(&refRect.transform(), true);
    strip->SetPivot({1.0f, 0.0f});
    strip->SetAnchorMin({1.0f, 0.0f});
    strip->SetAnchorMax({1.0f, 0.0f});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    own.SetParent(parent, true);
    own.SetSiblingIndex(sibling);
    if (Engine::Canvas* canvas = thisCanvas.Get()) canvas->SetSortingOrder(2);
}

// Counterpart of SetPanelToSide: the strip's bottom centre goes 280 units above its parent's, and
// the sorting order drops from 2 to -10.
void MissionHUD::ResetPanelToBottomCenter() {
    Engine::RectTransform* strip = panel.Get();
    if (strip == nullptr) return;
    strip->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    strip->SetPivot({0.5f, 0.0f});
    strip->SetAnchorMin({0.5f, 0.0f});
    strip->SetAnchorMax({0.5f, 0.0f});
    strip->SetAnchoredPosition({0.0f, 280.0f});
    if (Engine::Canvas* canvas = thisCanvas.Get()) canvas->SetSortingOrder(-10);
}

}  // namespace Game
