#include "app/autoplay/ResearchOrManagersCloseAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/TutorialScreen.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "engine/core/World.h"

namespace App {

bool ResearchOrManagersCloseAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // A tutorial's next step may follow a moment without a pointer, and the
    // research and managers action works through the panel it opened: only
    // a panel left open over a few checks with no step on screen is closed.
    const bool open = ScreenText::Pressable(world, ResearchCloseId) || ScreenText::Pressable(world, ManagersCloseId);
    const bool clear = !TutorialScreen::AsPrinted(world).StepOnScreen() && !AutoplayScreen::SimulatedAdShown(world);
    openChecks_ = open && clear ? openChecks_ + 1 : 0;
    if (openChecks_ < ChecksBeforeClose) return false;
    openChecks_ = 0;
    for (const char* close : {ResearchCloseId, ManagersCloseId})
        if (ScreenText::Press(world, close)) return true;
    return false;
}

}  // namespace App
