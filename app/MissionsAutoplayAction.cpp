/*
 * A small state machine that makes at most one press per call and keeps its place between calls in
 * step_. Watch opens the panel, Claim presses one completed card a call, and Close ends the round
 * and returns to Watch. next_ holds back calls that come too early.
 */
#include "app/MissionsAutoplayAction.h"

#include <string>
#include <vector>

#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool MissionsAutoplayAction::PanelOpen(Engine::World& world) { return ScreenText::Shown(world, PanelId); }

bool MissionsAutoplayAction::StripShowsCompleted(Engine::World& world) { return ScreenText::Shown(world, StripCompletedId); }

bool MissionsAutoplayAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    // The claims and the close would reach the video over the panel.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch:
        // Set before the checks, so a look that finds nothing also waits the full WatchSeconds.
        next_ = now + WatchSeconds;
        if (busy_(world) || PanelOpen(world) || !StripShowsCompleted(world) || !ScreenText::Press(world, StripId))
            return false;
        step_ = Step::Claim;
        steps_ = 0;
        next_ = now + ClaimSeconds;
        return true;
    case Step::Claim:
        next_ = now + ClaimSeconds;
        return Claim(world);
    case Step::Close:
        next_ = now + ClaimSeconds;
        return Close(world);
    }
    return false;
}

bool MissionsAutoplayAction::Claim(Engine::World& world) {
    // Claim and Close share one count, reset when the strip is pressed; the step that would be the
    // 41st gives up and returns to Watch.
    if (!PanelOpen(world) || ++steps_ > MaxPanelSteps) {
        step_ = Step::Watch;
        return false;
    }
    // The plain claim of each completed card on screen, in the panel's order.
    constexpr std::string_view claim = "/Claim1xButton";
    // A card whose press fails is passed over and the next one tried.
    for (const ScreenText::Item& item : ScreenText::Under(world, CardsId))
        if (item.id.ends_with(claim) && item.id.find("MissionCompletedCard") != std::string::npos && item.interactable &&
            ScreenText::Press(world, item.id))
            return true;
    // No card is left to claim, so the close is tried within the same call, which counts a second
    // step.
    step_ = Step::Close;
    return Close(world);
}

bool MissionsAutoplayAction::Close(Engine::World& world) {
    const double now = world.time().time();
    if (!PanelOpen(world) || ++steps_ > MaxPanelSteps) {
        step_ = Step::Watch;
        next_ = now + WatchSeconds;
        return false;
    }
    // Covered for a moment (a rising reward text): tried again at the next step.
    if (!ScreenText::Press(world, CloseId)) return false;
    step_ = Step::Watch;
    next_ = now + WatchSeconds;
    return true;
}

}  // namespace App
