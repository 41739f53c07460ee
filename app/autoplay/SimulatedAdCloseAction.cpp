/*
 * Looks through the listed buttons of two ad canvases and presses the first close button found, at
 * most one per turn.
 */
#include "app/autoplay/SimulatedAdCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool SimulatedAdCloseAction::operator()(Engine::World& world) {
    const double now = world.time().unscaledTime();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    for (const Engine::ScreenDump::Item& item : Engine::ScreenDump::List(world, {CanvasPrefix, SdkCanvasPrefix})) {
        if (item.kind != Engine::ScreenDump::Kind::Button) continue;
        if (item.id.rfind(CanvasPrefix, 0) != 0 && item.id.rfind(SdkCanvasPrefix, 0) != 0) continue;
        // 12 is the length of "/closeButton"; the size check comes first because a shorter id
        // would wrap the subtraction and make compare throw.
        if (item.id.size() < 12 || item.id.compare(item.id.size() - 12, 12, "/closeButton") != 0) continue;
        return Engine::ScreenDump::Press(world, item.id);
    }
    return false;
}

}  // namespace App
