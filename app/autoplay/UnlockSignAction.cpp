/*
 * Taps a kitchen unlock sign that shows its buy mark, unless a tutorial leads that purchase, and
 * ends the pass at the first tap that succeeds.
 */
#include "app/autoplay/UnlockSignAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "app/autoplay/WorldMarks.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"

namespace App {

bool UnlockSignAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_ || AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world)) return false;
    // Set after the panel checks, so an open panel uses up no turn, while a pass that taps nothing
    // still waits the full interval.
    next_ = now + RestaurantAutoplay::ActSeconds;
    for (const WorldTargets::Target& sign : WorldTargets::List(world)) {
        if (!sign.name.starts_with("Kitchen/UnlockSign") || !WorldMarks::Shows(*sign.object, WorldMarks::BuyReady) ||
            TutorialPurchaseSaving::UnlockTutorialLeads(*sign.object))
            continue;
        // A tap that fails moves on to the next sign.
        if (WorldTargets::Tap(world, sign)) return true;
    }
    return false;
}

}  // namespace App
