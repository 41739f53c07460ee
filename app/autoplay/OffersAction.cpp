#include "app/autoplay/OffersAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

std::vector<std::string> OffersAction::ShownPopups(Engine::World& world) {
    // An offer is a panel with a video button and a close button side by side.
    std::vector<std::string> popups;
    const std::vector<ScreenText::Item> hud = ScreenText::Under(world, "HUD/");
    auto listed = [&](const std::string& id) {
        for (const ScreenText::Item& item : hud)
            if (item.id == id) return true;
        return false;
    };
    constexpr std::string_view close = "/CloseButton";
    for (const ScreenText::Item& item : hud) {
        if (item.kind != Engine::ScreenDump::Kind::Button || !item.id.ends_with(close)) continue;
        const std::string popup = item.id.substr(0, item.id.size() - close.size());
        if (listed(popup + "/VideoButton")) popups.push_back(popup);
    }
    return popups;
}

bool OffersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // While the video plays it covers the popup: nothing to press.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    bool askedShown = false;
    for (const std::string& popup : ShownPopups(world)) {
        askedShown = askedShown || popup == asked_;
        if (videos_ && popup != asked_ && ScreenText::Press(world, popup + "/VideoButton")) {
            asked_ = popup;
            return true;
        }
        // Asked once and still here (no video, or it fades out): close it.
        if (ScreenText::Press(world, popup + "/CloseButton")) {
            asked_.clear();
            return true;
        }
    }
    // The asked popup has gone: the next time it shows it is a new offer.
    if (!askedShown) asked_.clear();
    return false;
}

}  // namespace App
