#include "app/autoplay/RepairAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"

namespace App {
namespace {

constexpr const char* RepairPanel = "RepairPanelCanvas/RepairPanel";
constexpr const char* RepairClose = "RepairPanelCanvas/RepairPanel/Close";
// A machine's bar fills while the mechanic repairs it (a broken one waiting shows its mark instead).
constexpr const char* RepairFilling = "RepairBar/Bar/Fill";
constexpr const char* RepairBrokenMark = "RepairBar/ErrorIcon";

}  // namespace

bool RepairAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    // A video covers the screen: a press now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (AutoplayScreen::Listed(world, RepairClose)) {
            // Open already (a tap meant for the supplies found the machine broken).
            step_ = Step::Repair;
            return false;
        }
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world, false)) return false;
        bool broken = false;
        for (const AutoplayScreen::Item& item : AutoplayScreen::Listing(world, "RepairBar")) {
            if (item.id == RepairFilling) return false;
            broken = broken || item.id == RepairBrokenMark;
        }
        switch (AutoplayScreen::TapIndicator(world, "MachineBrokenIndicator", broken)) {
        case AutoplayScreen::IndicatorTap::Opening:
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            // It opens the first broken machine's panel.
            step_ = Step::Repair;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::NotShown:
        case AutoplayScreen::IndicatorTap::Refused:
            break;
        }
        return false;
    }
    case Step::Repair: {
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        const AutoplayScreen::Items panel = AutoplayScreen::Listing(world, RepairPanel);
        if (AutoplayScreen::Press(world, AutoplayScreen::Matching(panel, RepairPanel, "/RepairWithCash"))) {
            // Then the countdown view is closed, as a player goes back to the kitchen.
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return AutoplayScreen::Press(world, AutoplayScreen::ById(panel, RepairClose));
    }
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::Press(world, RepairClose);
    }
    return false;
}

}  // namespace App
