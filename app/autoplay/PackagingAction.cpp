#include "app/autoplay/PackagingAction.h"

#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/SidePanelCloseAction.h"
#include "engine/core/World.h"

namespace App {
namespace {

constexpr const char* PackagingPanel = "PackagingPanelCanvas/PackagingPanel";
constexpr const char* PackagingClose = "PackagingPanelCanvas/PackagingPanel/Close";
// The storage room's world button; its count reads 0 when the room is empty.
constexpr const char* StorageRoomButton = "AreaButton/Button";
constexpr const char* StorageRoomCount = "AreaButton/Count";

}  // namespace

bool PackagingAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    // A video covers the screen: a press now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        // One panel at a time (the side panel is how these open).
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world, false)) return false;
        // The storage room's own button, once its count reads 0 (while the camera shows the room).
        const AutoplayScreen::Items room = AutoplayScreen::Listing(world, StorageRoomCount);
        const AutoplayScreen::Item* count = AutoplayScreen::ById(room, StorageRoomCount);
        if (count != nullptr && count->text == "0" && AutoplayScreen::Press(world, AutoplayScreen::ById(room, StorageRoomButton))) {
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        // Else the side panel's indicator, which lights then too: at once when
        // the room reads 0 but its button refused. The closed panel shows only
        // its tab, lit for any warning: with the room out of view, a look now
        // and then tells which.
        const bool lit = AutoplayScreen::Listed(world, SidePanelCloseAction::MainButtonId);
        const bool newlyLit = lit && !tabWasLit_;
        tabWasLit_ = lit;
        const bool empty = count != nullptr && count->text == "0";
        const bool look = lit && (empty || (count == nullptr && (newlyLit || now >= lookAgainAt_)));
        switch (AutoplayScreen::TapIndicator(world, "PackagingSupplyIndicator", look)) {
        case AutoplayScreen::IndicatorTap::Opening:
            looking_ = true;
            lookAgainAt_ = now + LookEverySeconds;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            looking_ = false;
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::NotShown:
        case AutoplayScreen::IndicatorTap::Refused:
            break;
        }
        // Not among the lit ones: the panel this action opened is closed again.
        if (!looking_) return false;
        looking_ = false;
        return AutoplayScreen::SidePanelOpen(world) && AutoplayScreen::Press(world, SidePanelCloseAction::MainButtonId);
    }
    case Step::Buy: {
        step_ = Step::Close;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        // The first offer the cash buys.
        const AutoplayScreen::Items panel = AutoplayScreen::Listing(world, PackagingPanel);
        for (const AutoplayScreen::Item& item : panel)
            if (item.id.rfind(std::string(PackagingPanel) + "/Offer", 0) == 0 && item.id.ends_with("/Buy") &&
                AutoplayScreen::Press(world, &item))
                return true;
        return false;
    }
    case Step::Close: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        const bool open = AutoplayScreen::Listed(world, PackagingClose);
        const bool pressed = open && AutoplayScreen::Press(world, PackagingClose);
        // A close that something drew over is tried again: the panel would cover the HUD for good.
        if (pressed || !open) step_ = Step::Watch;
        return pressed;
    }
    }
    return false;
}

}  // namespace App
