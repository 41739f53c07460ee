/*
 * Keeps a running revenue total in step with one preference key. Construction loads the stored
 * total, and each increase changes the number in memory before writing it out. Without a world
 * nothing is loaded or stored, and the total lives in memory alone.
 */
#include "framework/modules/business_logic/LifetimeRevenue.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::BusinessLogic {

LifetimeRevenue::LifetimeRevenue(std::string prefsKey) : prefsKey_(std::move(prefsKey)) { GetLifetimeRevenue(); }

void LifetimeRevenue::GetLifetimeRevenue() {
    // Reset first, so each early return and a failed parse leave 0 rather than the previous total.
    lifetimeRevenue_ = 0.0;
    Engine::World* world = ::Core::World();
    if (world == nullptr || !world->prefs().HasKey(prefsKey_)) return;
    double stored = 0.0;
    if (Engine::TextFormat::TryParseDouble(world->prefs().GetString(prefsKey_), stored)) lifetimeRevenue_ = stored;
}

void LifetimeRevenue::SaveLifetimeRevenue() const {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    world->prefs().SetString(prefsKey_, Engine::TextFormat::RoundTrip(lifetimeRevenue_));
    world->prefs().Save();
}

void LifetimeRevenue::Increase(double revenue) {
    lifetimeRevenue_ += revenue;
    SaveLifetimeRevenue();
}

}  // namespace Lumora::BusinessLogic
