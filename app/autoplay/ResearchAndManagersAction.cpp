/*
 * Spends the HUD's chefs' hats on research and its gems on managers, at most one purchase per
 * panel visit. Watch opens one panel, later calls walk its rows through BuyFirst, and Close
 * returns to Watch. A visit that buys nothing remembers the cheapest price seen, so the panel
 * stays shut until the HUD shows that much.
 */
#include "app/autoplay/ResearchAndManagersAction.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool ResearchAndManagersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // Opening or closing under a video would press the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        if (AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world)) return false;
        // Research goes first; managers get their turn when it is not due, not affordable or its
        // button refuses the press.
        if (now >= researchAt_ && HudAmount(world, "HUD/ChefsHats") >= researchCost_ && ScreenText::Press(world, ResearchHudId)) {
            step_ = Step::Research;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        if (now >= hireAt_ && HudAmount(world, "HUD/Gems") >= hireCost_ && ScreenText::Press(world, ManagersHudId)) {
            step_ = Step::Section;
            section_ = 0;
            // Starts above any price, as the minimum is gathered over all the sections, one per
            // Hire step.
            hireSeen_ = std::numeric_limits<double>::infinity();
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return false;
    case Step::Research: {
        step_ = Step::Close;
        double cheapest = std::numeric_limits<double>::infinity();
        const bool bought = BuyFirst(world, ResearchPanelId, "BuyButton", cheapest);
        // After a purchase the old price may belong to the row just bought, so 0 lets the next
        // Watch open the panel and read again.
        researchCost_ = bought ? 0.0 : Seen(cheapest, researchAt_, now);
        return bought;
    }
    case Step::Section:
        step_ = Step::Hire;
        return ScreenText::Press(world, std::string(ManagersTabId) + std::to_string(section_));
    case Step::Hire:
        if (BuyFirst(world, ManagersContentId, "GemsButton", hireSeen_)) {
            hireCost_ = 0.0;
            step_ = Step::Close;
            return true;
        }
        step_ = ++section_ < ManagerSections ? Step::Section : Step::Close;
        // Only after the last section is the minimum complete enough to wait for.
        if (step_ == Step::Close) hireCost_ = Seen(hireSeen_, hireAt_, now);
        return false;
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        // The visit opened one of the two panels, so the second press is tried when the first
        // finds nothing to close.
        return ScreenText::Press(world, ResearchCloseId) || ScreenText::Press(world, ManagersCloseId);
    }
    return false;
}

// Presses the first row button that takes the press, in listing order, not the cheapest. The
// lowest cost passed on the way goes into cheapest, which covers every priced row only when this
// returns false.
bool ResearchAndManagersAction::BuyFirst(Engine::World& world, std::string_view prefix, std::string_view buttonName,
                                         double& cheapest) {
    const std::vector<ScreenText::Item> items = ScreenText::Under(world, prefix);
    const std::string suffix = "/" + std::string(buttonName);
    auto costOfRow = [&](std::string_view row) -> std::optional<double> {
        for (const ScreenText::Item& item : items)
            if (item.id.size() == row.size() + 5 && item.id.starts_with(row) && item.id.ends_with("/Cost")) return ScreenText::Amount(item.text);
        return std::nullopt;
    };
    for (const ScreenText::Item& item : items) {
        if (item.kind != Engine::ScreenDump::Kind::Button || !item.id.ends_with(suffix)) continue;
        const std::string_view row = std::string_view(item.id).substr(0, item.id.size() - suffix.size());
        if (const std::optional<double> cost = costOfRow(row); cost && *cost < cheapest) cheapest = *cost;
        if (item.interactable && ScreenText::Press(world, item.id)) return true;
    }
    return false;
}

// Prices of 50 and 30 give 30, and lookAgainAt stays as it was. With none seen, the cost of 0
// passes any amount check, leaving the time as the only gate.
double ResearchAndManagersAction::Seen(double cheapest, double& lookAgainAt, double now) {
    if (cheapest < std::numeric_limits<double>::infinity()) return cheapest;
    // No price shown (all bought, or the panel did not open): a look now and then.
    lookAgainAt = now + RestaurantAutoplay::CustomizeSeconds;
    return 0.0;
}

double ResearchAndManagersAction::HudAmount(Engine::World& world, const char* id) {
    const std::optional<ScreenText::Item> label = ScreenText::Get(world, id);
    const std::optional<double> amount = label ? ScreenText::Amount(label->text) : std::nullopt;
    // A missing or unreadable label counts as 0, which still meets a remembered cost of 0.
    return amount.value_or(0.0);
}

}  // namespace App
