#include "platform/android/StandIns.h"

#include <memory>

#include "engine/core/World.h"
#include "platform/android/ActivityStandIn.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "platform/android/AdvertisingIdStandIn.h"
#include "platform/android/InstalledPackages.h"
#include "platform/android/PackageManagerStandIn.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

void RegisterStandIns(Java::JavaBridge& bridge) {
    auto& settings = bridge.world().GetSystem<AdvertisingIdSettings>();
    bridge.RegisterClass(AdvertisingIdStandIn::JavaName, std::make_shared<AdvertisingIdStandIn>(bridge, settings));
    bridge.RegisterClass(Java::JavaBridge::ActivityClassName, std::make_shared<ActivityStandIn>());
    bridge.RegisterClass(PackageManagerStandIn::JavaName,
                         std::make_shared<PackageManagerStandIn>(bridge.world().GetSystem<InstalledPackages>()));
}

}  // namespace Platform::Android
