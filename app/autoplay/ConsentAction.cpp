/*
 * Looks for the accept button at most once per ActSeconds, putting off the next look even when the
 * button is absent or its press fails.
 */
#include "app/autoplay/ConsentAction.h"

#include "app/RestaurantAutoplay.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool ConsentAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    return Engine::ScreenDump::Find(world, AcceptId) != nullptr && Engine::ScreenDump::Press(world, AcceptId);
}

}  // namespace App
