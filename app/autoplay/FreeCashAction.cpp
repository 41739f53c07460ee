#include "app/autoplay/FreeCashAction.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool FreeCashAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // A video asked from the shop covers it until it ends.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        // A shop left open (a close that missed, a tap that fell through to its button) would
        // cover the HUD for good: it is closed first.
        if (ScreenText::Shown(world, CloseId)) return Engine::ScreenDump::Press(world, CloseId);
        if (now < visitAt_) return false;
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world)) return false;
        if (!ScreenText::Press(world, ShopButtonId)) return false;
        step_ = Step::ClaimCash;
        return true;
    case Step::ClaimCash:
        step_ = Step::ClaimGems;
        return ScreenText::Press(world, CashClaimId);
    case Step::ClaimGems:
        step_ = Step::Close;
        return ScreenText::Press(world, GemsClaimId);
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        // The tiles' timers tell when the shop is worth opening again.
        visitAt_ = now + std::min(WaitShown(world, CashClaimId), WaitShown(world, GemsClaimId));
        return ScreenText::Shown(world, CloseId) && Engine::ScreenDump::Press(world, CloseId);
    }
    return false;
}

double FreeCashAction::WaitShown(Engine::World& world, const char* claimId) {
    const std::optional<ScreenText::Item> button = ScreenText::Get(world, claimId);
    // "FREE" (a claim that did not land) or a tile not shown: looked at again soon.
    if (!button || button->interactable) return RestaurantAutoplay::ActSeconds;
    const std::optional<double> wait = ScreenText::Countdown(button->text);
    return std::clamp(wait.value_or(0.0), static_cast<double>(RestaurantAutoplay::ActSeconds), MaxWaitSeconds);
}

}  // namespace App
