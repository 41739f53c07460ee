#include "app/autoplay/PackagingAction.h"

#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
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
        // One panel at a time.
        if (AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world, false)) return false;
        // The storage room's own button, once it counts nothing left. (The side panel's packaging
        // indicator is never lit: opening that panel to look would only cover the room's button.)
        const AutoplayScreen::Items room = AutoplayScreen::Listing(world, StorageRoomCount);
        const AutoplayScreen::Item* count = AutoplayScreen::ById(room, StorageRoomCount);
        const bool empty = count != nullptr && count->text == "0";
        if (!empty) return false;
        if (!AutoplayScreen::Press(world, AutoplayScreen::ById(room, StorageRoomButton))) return false;
        step_ = Step::Buy;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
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
