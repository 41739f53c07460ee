/*
 * Decides whether a promoted app may be advertised, by asking the Android package manager through
 * the Java bridge and then looking in a set of extra exclusions.
 */
#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::CrossPromo::Android {

bool AdFilterAndroid::HasLaunchIntent(const std::string& package) {
    Engine::World* world = Core::World();
    if (world == nullptr) throw std::logic_error("AdFilterAndroid: the framework has no world");
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    // Handles release themselves when they go, also when a call throws.
    Platform::Java::JavaObject activity = bridge.CurrentActivity();
    // The result of a bridge call is passed to Hold to get an owning handle, which is then used
    // for the next call.
    Platform::Java::JavaObject packageManager = bridge.Hold(bridge.Call(activity, "getPackageManager"));
    Platform::Java::JavaObject intent =
        bridge.Hold(bridge.Call(packageManager, "getLaunchIntentForPackage", {Platform::Java::JavaValue(package)}));
    // Android returns null for a package that is not there, and also for one that has nothing to
    // launch.
    return !intent.IsNull();
}

bool AdFilterAndroid::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    const AdFilterArgs filterArgs = AdFilterArgs::From(args);
    bool installed = false;
    try {
        installed = HasLaunchIntent(filterArgs.bundleId);
    } catch (const std::exception& error) {
        // Without an answer the ad may show: refusing it would empty every queue.
        if (!bridgeFailureLogged_) {
            bridgeFailureLogged_ = true;
            Log::WarningFormat("AdFilter could not ask the package manager: {0}", std::string(error.what()));
        }
    }
    // Needed just to serialize the arguments for the log line; nothing is registered in it here.
    const Utility::ReflectionUtility plainRecords;
    Log::InfoFormat("AdFilter {0} isInstalled={1}", Serialization::Json::Json::SerializeToString(filterArgs, plainRecords),
                    installed);
    // The device's answer comes first. After a bridge failure installed is still false, so
    // AdditionalFilter alone decides.
    if (installed) return false;
    return !AdditionalFilter.contains(filterArgs);
}

// A set holds the entries, so adding equal arguments twice changes nothing.
void AdFilterAndroid::AddToFilter(const IAdFilterArgs& args) { AdditionalFilter.insert(AdFilterArgs::From(args)); }

}  // namespace Lumora::CrossPromo::Android
