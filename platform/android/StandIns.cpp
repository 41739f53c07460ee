/*
 * Fills the bridge with the simulated Java classes, each under its Java class name. Those whose
 * answers can be steered get a settings system of the bridge's world, so code that changes such a
 * system changes what the Java side answers. The web view classes aren't among them:
 * WebViewStandIn::Register adds those.
 */
#include "platform/android/StandIns.h"

#include <memory>

#include "engine/core/World.h"
#include "platform/android/ActivityStandIn.h"
#include "platform/android/DisplayStandIn.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "platform/android/AdvertisingIdStandIn.h"
#include "platform/android/InstalledPackages.h"
#include "platform/android/IntentStandIn.h"
#include "platform/android/PackageManagerStandIn.h"
#include "platform/android/RemoteConfigResultStandIn.h"
#include "platform/android/RemoteConfigSettings.h"
#include "platform/android/RemoteConfigStandIn.h"
#include "platform/android/AnalyticsStandIn.h"
#include "platform/android/ArrayListStandIn.h"
#include "platform/android/BundleStandIn.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/android/ConsentPlatformStandIn.h"
#include "platform/android/JavaArrayStandIn.h"
#include "platform/android/CrashReportsStandIn.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {

void RegisterStandIns(Java::JavaBridge& bridge) {
    auto& settings = bridge.world().GetSystem<AdvertisingIdSettings>();
    bridge.RegisterClass(AdvertisingIdStandIn::JavaName, std::make_shared<AdvertisingIdStandIn>(bridge, settings));
    bridge.RegisterClass(ConsentPlatformStandIn::JavaName,
                         std::make_shared<ConsentPlatformStandIn>(bridge, bridge.world().GetSystem<ConsentPlatformSettings>()));
    bridge.RegisterClass(AnalyticsStandIn::JavaName, std::make_shared<AnalyticsStandIn>(bridge));
    bridge.RegisterClass(BundleInstance::JavaName, std::make_shared<BundleStandIn>());
    bridge.RegisterClass(CrashReportsStandIn::JavaName, std::make_shared<CrashReportsStandIn>(bridge));
    bridge.RegisterClass(Java::JavaBridge::ActivityClassName, std::make_shared<ActivityStandIn>());
    // The same Java name that PackageManagerStandIn gives the intents it answers with.
    bridge.RegisterClass(IntentStandIn::JavaName, std::make_shared<IntentStandIn>());
    bridge.RegisterClass(DisplayMetricsStandIn::JavaName, std::make_shared<DisplayMetricsStandIn>());
    bridge.RegisterClass(WindowManagerStandIn::JavaName, std::make_shared<WindowManagerStandIn>());
    bridge.RegisterClass(DisplayStandIn::JavaName, std::make_shared<DisplayStandIn>(bridge.world()));
    bridge.RegisterClass(PackageManagerStandIn::JavaName,
                         std::make_shared<PackageManagerStandIn>(bridge.world().GetSystem<InstalledPackages>()));
    bridge.RegisterClass(RemoteConfigStandIn::JavaName,
                         std::make_shared<RemoteConfigStandIn>(bridge, bridge.world().GetSystem<RemoteConfigSettings>()));
    // Registered under the name that RemoteConfigResultStandIn::Make gives its instances, which
    // links those results to their two getters.
    bridge.RegisterClass(RemoteConfigResultStandIn::JavaName, std::make_shared<RemoteConfigResultStandIn>());
    bridge.RegisterClass(JavaArrayStandIn::JavaName, std::make_shared<JavaArrayStandIn>());
    // A bare class without members makes the name known to the bridge. The test keeps a class
    // already registered under it from being registered again.
    if (!bridge.HasClass("java.lang.String")) bridge.RegisterClass("java.lang.String", std::make_shared<Java::JavaClassStandIn>());
    bridge.RegisterClass(AudienceNetworkSettingsStandIn::JavaName, std::make_shared<AudienceNetworkSettingsStandIn>());
    // Guarded in the same way, so an array list class registered earlier stays in place.
    if (!bridge.HasClass(ArrayListInstance::JavaName))
        bridge.RegisterClass(ArrayListInstance::JavaName, std::make_shared<ArrayListStandIn>());
}

}  // namespace Platform::Android
