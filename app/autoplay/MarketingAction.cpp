#include "app/autoplay/MarketingAction.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool MarketingAction::operator()(Engine::World& world, SavingGoal& goal) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // Opening or closing under a video would press the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    auto tabButton = [](int tab) { return std::string(TabId) + std::to_string(tab); };
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        // One panel at a time (over another, each covers the other's close button).
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world)) return false;
        tab_ = CheapestTab();
        if (ScreenText::Shown(world, TimerId)) {
            lastRun_ = now;
            return false;
        }
        if (tab_ >= 0 && !Affordable(world, goal, tab_)) return false;
        if (!ScreenText::Press(world, HudButtonId)) return false;
        // Before the first campaign the prices are read off each tab.
        step_ = tab_ < 0 ? Step::Survey : Step::Tab;
        tab_ = tab_ < 0 ? 0 : tab_;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    case Step::Survey:
        step_ = Step::Read;
        return ScreenText::Press(world, tabButton(tab_));
    case Step::Read: {
        const std::optional<ScreenText::Item> price = ScreenText::Get(world, PriceId);
        const std::optional<double> amount = price ? ScreenText::Amount(price->text) : std::nullopt;
        if (amount && *amount > 0.0) prices_[static_cast<std::size_t>(tab_)] = *amount;
        if (++tab_ < Tabs) {
            step_ = Step::Survey;
            return false;
        }
        tab_ = CheapestTab();
        step_ = tab_ >= 0 && Affordable(world, goal, tab_) ? Step::Tab : Step::Close;
        return false;
    }
    case Step::Tab:
        step_ = Step::Buy;
        return ScreenText::Press(world, tabButton(tab_));
    case Step::Buy:
        step_ = Step::Close;
        if (!ScreenText::Press(world, CashButtonId)) return false;
        // The saving for it ends here, though the timer shows only once the panel closes.
        lastRun_ = now;
        return true;
    case Step::Close: {
        // Done once the panel is gone: a close that something drew over, or
        // that a video coming up took (another action's), is tried again; the
        // open panel holds the other actions back (the packaging runs out, the belt stops).
        if (!ScreenText::Shown(world, CloseId)) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            return false;
        }
        return ScreenText::Press(world, CloseId);
    }
    }
    return false;
}

SavingGoal::Offer MarketingAction::SavingFor(Engine::World& world) {
    const double now = world.time().time();
    if (ScreenText::Shown(world, TimerId)) lastRun_ = now;
    if (now - lastRun_ < RestaurantAutoplay::SaveForCampaignSeconds || !ScreenText::Shown(world, HudButtonId)) return {};
    const int cheapest = CheapestTab();
    if (cheapest < 0) return {};
    return {2.0 * prices_[static_cast<std::size_t>(cheapest)], true};
}

bool MarketingAction::Affordable(Engine::World& world, SavingGoal& goal, int tab) const {
    const double price = prices_[static_cast<std::size_t>(tab)];
    return ScreenText::Cash(world) >= std::max(2.0 * price, price + goal.Keep(world, SavingGoal::Kind::Campaign));
}

int MarketingAction::CheapestTab() const {
    int cheapest = -1;
    for (int i = 0; i < Tabs; ++i) {
        const double price = prices_[static_cast<std::size_t>(i)];
        if (price > 0.0 && (cheapest < 0 || price < prices_[static_cast<std::size_t>(cheapest)])) cheapest = i;
    }
    return cheapest;
}

}  // namespace App
