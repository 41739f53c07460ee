/*
 * Reads the listed web view pages in two passes over one snapshot: the first learns whether a
 * reward has been earned, the second presses the first Close button which that permits.
 */
#include "app/autoplay/WebViewPageCloseAction.h"

#include <vector>

#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool WebViewPageCloseAction::operator()(Engine::World& world) {
    const double now = world.time().unscaledTime();
    if (now < next_) return false;
    // Moved on before the listing is read, so a look that finds nothing to press also waits out
    // ActSeconds.
    next_ = now + RestaurantAutoplay::ActSeconds;
    const std::vector<Engine::ScreenDump::Item> items =
        Engine::ScreenDump::List(world, {InterstitialPrefix, RewardedPrefix});
    bool rewardEarned = false;
    // Needs its own pass, since the text may be listed after the Close button it unlocks.
    for (const Engine::ScreenDump::Item& item : items)
        if (item.id.rfind(RewardedPrefix, 0) == 0 && item.text == "Reward earned") rewardEarned = true;
    for (const Engine::ScreenDump::Item& item : items) {
        if (item.kind != Engine::ScreenDump::Kind::Button || item.text != "Close") continue;
        if (item.id.rfind(InterstitialPrefix, 0) == 0 || (rewardEarned && item.id.rfind(RewardedPrefix, 0) == 0))
            return Engine::ScreenDump::Press(world, item.id);
    }
    return false;
}

}  // namespace App
