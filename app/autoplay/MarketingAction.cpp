#include "app/autoplay/MarketingAction.h"

#include <optional>
#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool MarketingAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // Opening or closing under a video would press the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    auto tabButton = [](int tab) { return std::string(TabId) + std::to_string(tab); };
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        // A seat or a hire within reach comes first; one panel at a time (over
        // another, each covers the other's close button).
        if (UpgradeAutoplayAction::SavingForCounted(world)) return false;
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world)) return false;
        tab_ = CheapestTab();
        if (ScreenText::Shown(world, TimerId)) return false;
        if (tab_ >= 0 && ScreenText::Cash(world) < 2.0 * prices_[static_cast<std::size_t>(tab_)]) return false;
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
        step_ = tab_ >= 0 && ScreenText::Cash(world) >= 2.0 * prices_[static_cast<std::size_t>(tab_)] ? Step::Tab : Step::Close;
        return false;
    }
    case Step::Tab:
        step_ = Step::Buy;
        return ScreenText::Press(world, tabButton(tab_));
    case Step::Buy:
        step_ = Step::Close;
        return ScreenText::Press(world, CashButtonId);
    case Step::Close: {
        const bool pressed = ScreenText::Press(world, CloseId);
        // A close that something drew over is tried again: the open panel holds
        // the other actions back (the packaging runs out, the belt stops).
        if (pressed || !ScreenText::Shown(world, CloseId)) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
        }
        return pressed;
    }
    }
    return false;
}

double MarketingAction::SavingFor(Engine::World& world, double& lastRun) const {
    const double now = world.time().time();
    if (ScreenText::Shown(world, TimerId)) lastRun = now;
    if (now - lastRun < RestaurantAutoplay::SaveForCampaignSeconds || !ScreenText::Shown(world, HudButtonId)) return 0.0;
    const int cheapest = CheapestTab();
    return cheapest < 0 ? 0.0 : 2.0 * prices_[static_cast<std::size_t>(cheapest)];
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
