#include "app/autoplay/DriveThruAction.h"

#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"

namespace App {
namespace {

constexpr const char* DriveThruPopUp = "HUD/DriveThruOrderPopUp";
constexpr const char* DriveThruOrdersButton = "HUD/SafeArea/OnScreenButtons/Orders";
constexpr const char* DriveThruOrdersMark = "HUD/SafeArea/OnScreenButtons/Orders/OrdersExcMark";

bool PressOrdersTab(Engine::World& world, int tab) {
    if (AutoplayScreen::OrdersTabShown(world, tab)) return false;
    return AutoplayScreen::Press(world, std::string(AutoplayScreen::OrdersPanel) +
                                            (tab == AutoplayScreen::DroneTab ? "/DroneTab" : "/DriveThruTab"));
}

// The plain claim of the first completed card not claiming yet (its buttons lock while it claims).
bool ClaimOneOrder(Engine::World& world, const char* cards) {
    return AutoplayScreen::PressFirst(world, AutoplayScreen::Listing(world, AutoplayScreen::OrdersPanel), cards, "/Claim");
}

bool AcceptDriveThruOrder(Engine::World& world) {
    return AutoplayScreen::PressFirst(world, AutoplayScreen::Listing(world, AutoplayScreen::OrdersPanel),
                                      std::string(AutoplayScreen::DriveThruCards) + "NewOrderCard", "/Accept");
}

}  // namespace

bool DriveThruAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // A video covers the screen: a press now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::ShopOpen(world)) return false;
        // The panel left open on a new drive-thru order (a tutorial's pointer
        // opened it, or the pop-up's press came as it opened): accept it there.
        if (AutoplayScreen::OrdersPanelOpen(world) && AutoplayScreen::OrdersTabShown(world, AutoplayScreen::DriveThruTab) &&
            AcceptDriveThruOrder(world)) {
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        if (now >= nextAreaTap_ && AutoplayScreen::BuyPackingArea(world, 0, areaOnSaleSince_)) {
            nextAreaTap_ = now + AreaTapSeconds;
            return true;
        }
        // The Orders panel (the drones' flow, or a tutorial ending on it) covers the pop-up: a press would reach the panel.
        if (!AutoplayScreen::OrdersPanelOpen(world) && AutoplayScreen::Press(world, DriveThruPopUp)) {
            step_ = Step::Accept;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        if (now >= nextClaims_ && AutoplayScreen::Listed(world, DriveThruOrdersMark)) {
            nextClaims_ = now + RestaurantAutoplay::ClaimEverySeconds;
            if (!AutoplayScreen::Press(world, DriveThruOrdersButton)) return false;
            step_ = Step::ClaimTab;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return false;
    case Step::Accept:
        step_ = Step::Close;
        return AcceptDriveThruOrder(world);
    case Step::ClaimTab:
        step_ = Step::Claim;
        return PressOrdersTab(world, AutoplayScreen::DriveThruTab);
    case Step::Claim:
        // One claim a step: the list rebuilds after each.
        if (ClaimOneOrder(world, AutoplayScreen::DriveThruCards)) return true;
        step_ = Step::ClaimDroneTab;
        return false;
    case Step::ClaimDroneTab:
        step_ = Step::ClaimDrones;
        return PressOrdersTab(world, AutoplayScreen::DroneTab);
    case Step::ClaimDrones:
        if (ClaimOneOrder(world, AutoplayScreen::DroneCards)) return true;
        step_ = Step::Close;
        return false;
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::Press(world, AutoplayScreen::OrdersClose);
    }
    return false;
}

}  // namespace App
