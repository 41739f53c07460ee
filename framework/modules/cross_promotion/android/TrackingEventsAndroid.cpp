/*
 * Extends the macro table of TrackingEvents with two Android values, appended after the base
 * entries.
 */
#include "framework/modules/cross_promotion/android/TrackingEventsAndroid.h"

#include "engine/core/World.h"
#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::Android {

TrackingEvents::ReplaceMap TrackingEventsAndroid::BuildReplaceMap() const {
    ReplaceMap map = TrackingEvents::BuildReplaceMap();
    // Without a host the macro is still listed, with no value; the same holds for the system
    // version without a world.
    map.emplace_back(GaidMacro, Host() ? Text(Host()->CachedAdvertisingId()) : std::nullopt);
    Text osVersion;
    if (Engine::World* world = Core::World()) osVersion = world->device().OperatingSystem();
    map.emplace_back(OsVersionMacro, osVersion);
    return map;
}

}  // namespace Lumora::CrossPromo::Android
