#include "app/UpgradeAutoplayAction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/RestaurantAutoplay.h"
#include "app/TutorialScreen.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"
#include "engine/text/Parse.h"

namespace App {
namespace {

std::string UpgradeCloseId(std::size_t panel) { return std::string(UpgradePanels[panel].id) + "/Close"; }

// The close of the first upgrade panel open.
bool PressUpgradeClose(Engine::World& world) {
    for (std::size_t panel = 0; panel < UpgradePanels.size(); ++panel)
        if (AutoplayScreen::Press(world, UpgradeCloseId(panel))) return true;
    return false;
}

bool HudShown(Engine::World& world, std::size_t panel) {
    return AutoplayScreen::Listed(world, UpgradeMemory::HudId(UpgradePanels[panel]));
}

// The press that shows the next page: the next tab not read on this visit, or the machine arrow.
bool PressNextPage(Engine::World& world, std::size_t panel, const std::set<int>& seen, std::optional<int> page) {
    const UpgradePanel& entry = UpgradePanels[panel];
    const std::string id(entry.id);
    switch (entry.pages) {
    case UpgradePanel::Pages::One: return false;
    case UpgradePanel::Pages::Machines: return AutoplayScreen::Press(world, id + "/NextMachine");
    case UpgradePanel::Pages::Tabs:
        if (page) return AutoplayScreen::Press(world, id + "/Tab" + std::to_string(*page));
        for (const AutoplayScreen::Item& item : AutoplayScreen::Listing(world, id)) {
            // "<panel>/Tab2": a tab button.
            if (item.kind != Engine::ScreenDump::Kind::Button || !item.id.starts_with(id + "/Tab")) continue;
            std::int32_t tab = 0;
            if (Engine::TextFormat::TryParseInt32(std::string_view(item.id).substr(id.size() + 4), tab) && !seen.contains(tab))
                return AutoplayScreen::Press(world, &item);
        }
        return false;
    }
    return false;
}

}  // namespace

bool UpgradeAutoplayAction::AnyPanelOpen(Engine::World& world) {
    for (std::size_t panel = 0; panel < UpgradePanels.size(); ++panel)
        if (AutoplayScreen::Listed(world, UpgradeCloseId(panel))) return true;
    return false;
}

const UpgradeAutoplayAction::Row* UpgradeAutoplayAction::Choose(Engine::World& world, double keep, double levelsKeep) const {
    // The HUD's cash; 0 while it is not shown, and nothing is bought.
    const double spendable = ScreenText::Cash(world) - keep;
    std::array<std::optional<bool>, UpgradePanels.size()> reachable;
    const auto canOpen = [&](std::size_t panel) {
        if (!reachable[panel]) reachable[panel] = HudShown(world, panel);
        return *reachable[panel];
    };
    const Row* counted = nullptr;
    const Row* levelled = nullptr;
    const Row* carrying = nullptr;
    double nextCounted = std::numeric_limits<double>::infinity();
    for (const Row& row : memory_->Rows()) {
        if (!UpgradePanels[row.panel].buys) continue;
        if (row.counted) {
            const std::optional<double> price = memory_->CountedOnSale(row);
            if (!price || !canOpen(row.panel)) continue;
            nextCounted = std::min(nextCounted, *price);
            if (*price > spendable || (counted != nullptr && *price >= *counted->price)) continue;
            counted = &row;
            continue;
        }
        if (!row.price || *row.price > spendable - levelsKeep || !canOpen(row.panel)) continue;
        // The food runners' capacity row: items per trip from the machines' trays to the belt.
        if (row.member == "Capacity") carrying = &row;
        if (levelled != nullptr && *row.price >= *levelled->price) continue;
        levelled = &row;
    }
    // Seats, kiosks and staff first: they let more customers in.
    if (counted != nullptr) return counted;
    // Then what the runners carry a trip: while they carry one item, the trays
    // pile up and the orders behind a large one wait on the kitchen for many minutes.
    if (carrying != nullptr) return carrying;
    if (levelled != nullptr && SavesFor(spendable, nextCounted)) return nullptr;
    return levelled;
}

bool UpgradeAutoplayAction::SavesFor(double spendable, double price) {
    return std::isfinite(price) && spendable >= SaveShare * price;
}

std::optional<std::size_t> UpgradeAutoplayAction::SurveyDue(Engine::World& world, double now) const {
    for (std::size_t panel = 0; panel < UpgradePanels.size(); ++panel) {
        if (!UpgradePanels[panel].buys) continue;
        const std::optional<double> seen = memory_->SeenAt(panel);
        if ((!seen || now - *seen >= SurveySeconds) && HudShown(world, panel)) return panel;
    }
    return std::nullopt;
}

bool UpgradeAutoplayAction::BuyNow(Engine::World& world, const Row& row) {
    if (step_ != Step::Watch || AnyPanelOpen(world) || !HudShown(world, row.panel)) return false;
    return Start(world, row.panel, &row, ScreenText::Cash(world), world.time().time());
}

bool UpgradeAutoplayAction::Start(Engine::World& world, std::size_t panel, const Row* row, double limit, double now) {
    if (!AutoplayScreen::Press(world, UpgradeMemory::HudId(UpgradePanels[panel]))) return false;
    panel_ = panel;
    row_ = row != nullptr ? row->id : std::string();
    limit_ = limit;
    pagesSeen_.clear();
    attempts_ = 0;
    step_ = Step::Look;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    return true;
}

bool UpgradeAutoplayAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // A video covers the screen: a press now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: return Watch(world, now);
    case Step::Look:
        if (++attempts_ > 12) return Close(world, now);
        return LookAndAct(world, now);
    case Step::Close: return Close(world, now);
    }
    return false;
}

bool UpgradeAutoplayAction::Watch(Engine::World& world, double now) {
    next_ = now + RestaurantAutoplay::ActSeconds;
    // Left open by a machine tap, a tutorial or a broken sequence: read, then closed (it covers the HUD).
    if (AnyPanelOpen(world)) {
        memory_->Look(world, now);
        return PressUpgradeClose(world);
    }
    memory_->LookAtAreaSigns(world);
    if (busy_ && busy_(world)) return false;
    if (now >= nextPurchase_) {
        nextPurchase_ = now + PurchaseSeconds;
        const double all = savingAll_ ? savingAll_(world) : 0.0;
        const double levels = std::max(0.0, (saving_ ? saving_(world) : 0.0) - all);
        const double keep = memory_->Reserve() + all;
        if (const Row* row = Choose(world, keep, levels))
            return Start(world, row->panel, row, ScreenText::Cash(world) - keep - (row->counted ? 0.0 : levels), now);
    }
    // A tutorial's step leads the player's presses meanwhile.
    if (now < nextSurvey_ || TutorialScreen::AsPrinted(world).StepOnScreen()) return false;
    if (const std::optional<std::size_t> panel = SurveyDue(world, now)) return Start(world, *panel, nullptr, 0.0, now);
    return false;
}

// Reads the shown page; buys the row once it shows and its price still fits,
// else shows its page (or, reading the panel, the next one not read).
bool UpgradeAutoplayAction::LookAndAct(Engine::World& world, double now) {
    const std::optional<int> page = memory_->Look(world, now, panel_);
    // Not up yet, or closed by something else meanwhile.
    if (!page) return false;
    const bool fresh = pagesSeen_.insert(*page).second;
    if (!row_.empty()) {
        const Row* row = memory_->Find(row_);
        if (row != nullptr && row->page == *page) {
            step_ = Step::Close;
            // Its price moved above what the choice left for it: chosen again from what was read.
            if (row->buyId.empty() || !row->price || *row->price > limit_) {
                nextPurchase_ = now;
                return Close(world, now);
            }
            pressedAt_ = *row;
            return AutoplayScreen::Press(world, row->buyId);
        }
        if (row == nullptr) return Close(world, now);
        return PressNextPage(world, panel_, pagesSeen_, UpgradePanels[panel_].pages == UpgradePanel::Pages::Tabs
                                                              ? std::optional<int>(row->page)
                                                              : std::nullopt);
    }
    // The machine arrows come round to a machine read on this visit: every machine was.
    if (fresh && PressNextPage(world, panel_, pagesSeen_, std::nullopt)) return true;
    return Close(world, now);
}

bool UpgradeAutoplayAction::Close(Engine::World& world, double now) {
    step_ = Step::Watch;
    nextSurvey_ = now + SurveyGapSeconds;
    // What the purchase changed is remembered; a row that shows what it showed
    // before the press bought nothing: soon again.
    memory_->Look(world, now);
    if (const Row* row = row_.empty() || !pressedAt_ ? nullptr : memory_->Find(row_);
        row != nullptr && row->price == pressedAt_->price && row->level == pressedAt_->level && row->hired == pressedAt_->hired)
        nextPurchase_ = now + RestaurantAutoplay::ActSeconds;
    row_.clear();
    pressedAt_.reset();
    // Covered or already closed: the once-a-second watch closes what is left.
    return PressUpgradeClose(world);
}

bool UpgradeAutoplayAction::HireDrone(Engine::World& world) {
    const double cash = ScreenText::Cash(world);
    for (const Row& row : memory_->Rows())
        if (row.member == "HireDrones")
            if (const std::optional<double> price = memory_->CountedOnSale(row); price && *price <= cash && BuyNow(world, row))
                return true;
    return false;
}

}  // namespace App
