#include "app/autoplay/CustomizeAction.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"

namespace App {

bool CustomizeAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // Opening or closing under a video would press the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::CustomizeSeconds;
        // Its own panel counts among the others: one left open is closed first.
        if (PanelOpen(world)) {
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return false;
        }
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world)) return false;
        if (!Affordable(world, cheapest_) || !TapAMachine(world)) return false;
        step_ = Step::Tab;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    case Step::Tab:
        step_ = Step::Tile;
        if (ScreenText::Press(world, CustomizeId)) return true;
        // That machine opened something else (broken, out of supplies): it is
        // closed (left open, it holds the other actions back) and the next
        // machine is tried in a moment.
        ++machine_;
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::CloseOtherPanel(world);
    case Step::Tile:
        cheapest_ = CheapestCashFloor(world, tile_);
        if (cheapest_ > 0.0 && Affordable(world, cheapest_) && ScreenText::Press(world, tile_)) {
            step_ = Step::Buy;
            return true;
        }
        step_ = Step::Close;
        return false;
    case Step::Buy:
        step_ = Step::Close;
        if (!ScreenText::Press(world, BuyId)) return false;
        cheapest_ = 0.0;  // the next price is read on the next visit
        return true;
    case Step::Close:
        // Closed once the panel is gone from the screen: a press that did not
        // close it (another finger still down) is made again, for left open
        // the panel holds the order pop-ups and other actions back for good.
        if (!PanelOpen(world)) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::CustomizeSeconds;
            return false;
        }
        return ScreenText::Press(world, CloseId);
    }
    return false;
}

bool CustomizeAction::Affordable(Engine::World& world, double price) const {
    const double cash = ScreenText::Cash(world);
    if (price <= 0.0) return cash >= FirstLookCash;
    return cash >= std::max(10.0 * price, price + (keep_ ? keep_(world) : 0.0));
}

bool CustomizeAction::TapAMachine(Engine::World& world) {
    std::vector<WorldTargets::Target> machines;
    for (WorldTargets::Target& target : WorldTargets::List(world))
        if (target.name.starts_with(MachinePrefix)) machines.push_back(std::move(target));
    if (machines.empty()) return false;
    // A machine a panel hides is tried again later.
    return ScreenText::Tap(world, machines[static_cast<std::size_t>(machine_) % machines.size()].point);
}

double CustomizeAction::CheapestCashFloor(Engine::World& world, std::string& tile) {
    // A locked tile shows its price with the currency's icon; an owned one shows none.
    const std::vector<ScreenText::Item> items = ScreenText::Under(world, FloorPageId);
    double cheapest = 0.0;
    for (const ScreenText::Item& icon : items) {
        constexpr std::string_view iconName = "/Price/Icon";
        if (!icon.id.ends_with(iconName) || icon.sprite != "icon_cash") continue;
        const std::string row = icon.id.substr(0, icon.id.size() - iconName.size());
        for (const ScreenText::Item& cost : items) {
            if (cost.id != row + "/Price/Cost") continue;
            const std::optional<double> price = ScreenText::Amount(cost.text);
            if (price && *price > 0.0 && (cheapest == 0.0 || *price < cheapest)) {
                cheapest = *price;
                tile = row;
            }
        }
    }
    return cheapest;
}

bool CustomizeAction::PanelOpen(Engine::World& world) { return ScreenText::Shown(world, PanelId); }

}  // namespace App
