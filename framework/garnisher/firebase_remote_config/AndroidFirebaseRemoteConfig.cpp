/*
 * Connects the shared remote-config logic to a Java instance. OnInitialize obtains that instance
 * and NativeFetchCall later asks it to fetch, while answers come back through the proxy registered
 * as its listener. ParseDataFromResult and OnValuesUpdated write the same live map from
 * RemoteConfig(): the first replaces it as a whole, the second edits it key by key.
 */
#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::Firebase::Android {
namespace {

Platform::Java::JavaBridge& RemoteConfigBridge() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw std::logic_error("AndroidFirebaseRemoteConfig: the framework has no world");
    return world->GetSystem<Platform::Java::JavaBridge>();
}

}  // namespace

void AndroidFirebaseRemoteConfig::OnInitialize(const std::shared_ptr<AndroidNativeProxy>& proxy) {
    Platform::Java::JavaBridge& bridge = RemoteConfigBridge();
    Platform::Java::JavaObject javaClass = bridge.FindClass(FirebaseRemoteConfigJavaClass);
    Platform::Java::JavaObject instance = bridge.Hold(bridge.CallStatic(javaClass, "getInstance"));
    javaClass.Release();
    // The listener is set before "initialize", so an answer sent during that call already has a
    // receiver.
    bridge.Call(instance, "setListener",
                {Platform::Java::JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(proxy))});
    bridge.Call(instance, "initialize", {Platform::Java::JavaValue(MinimumFetchInterval)});
    // Stored last: a throw in a call above leaves remoteConfigJava_ as it was.
    remoteConfigJava_ = std::move(instance);
}

void AndroidFirebaseRemoteConfig::OnDeinitialize() { remoteConfigJava_.Release(); }

void AndroidFirebaseRemoteConfig::NativeFetchCall() {
    // The Java call is always made on the main thread (from a worker: at the next frame).
    std::weak_ptr<NativeFirebaseRemoteConfig> weak = weak_from_this();
    // The queued call captures only a weak pointer, so it does not keep this object alive and does
    // nothing once the object is gone.
    Utility::ThreadUtility::ExecuteOnMainThread([weak] {
        auto base = weak.lock();
        if (!base) return;
        auto& self = static_cast<AndroidFirebaseRemoteConfig&>(*base);
        try {
            RemoteConfigBridge().Call(self.remoteConfigJava_, "fetch");
        } catch (const std::exception& e) {
            // No answer will come: the fetch fails now instead of at its time-out.
            self.OnFetchFailed(e.what());
        }
    });
}

bool AndroidFirebaseRemoteConfig::ParseDataFromResult(const AndroidFetchData& fetchData) {
    LogCall("ParseDataFromResult");
    if (fetchData.Error) {
        Log::WarningFormat("Firebase Remote Config failed to fetch. Error: {0}", *fetchData.Error);
        return false;
    }
    RemoteConfigValues& live = RemoteConfig();
    // Nothing new from the Java side: the cached values stand.
    if (!fetchData.Fetched && !live.empty()) return true;
    // Built aside: an answer without entries keeps the cached values.
    RemoteConfigValues fresh;
    // A later duplicate wins: a=1 followed by a=2 leaves a=2.
    for (const auto& [key, value] : fetchData.ChangedEntries) fresh[key] = value;
    // Also reached with Fetched false while nothing is cached yet, so such an answer still fills
    // the map when it has entries.
    if (fresh.empty()) return false;
    live = std::move(fresh);
    return true;
}

void AndroidFirebaseRemoteConfig::OnValuesUpdated(const AndroidFetchData& fetchData) {
    RemoteConfigValues& live = RemoteConfig();
    // Changes go in before removals, so a key in both lists ends up erased. With live {a=1, b=2},
    // changed a=3 and removed b leave {a=3}.
    for (const auto& [key, value] : fetchData.ChangedEntries) live[key] = value;
    for (const std::string& key : fetchData.RemovedKeys) live.erase(key);
    if (fetchData.Error) Log::WarningFormat("Firebase Remote Config failed to update. Error: {0}", *fetchData.Error);
    std::vector<std::string> keys;
    // The search keeps first-seen order and reports a key once: changed {a, b} and removed {b, c}
    // give {a, b, c}.
    auto add = [&keys](const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    for (const std::string& key : fetchData.ChangedKeys) add(key);
    for (const std::string& key : fetchData.RemovedKeys) add(key);
    LogCall("OnFirebaseRemoteConfigUpdate");
    RaiseRemoteConfigUpdated(keys);
}

}  // namespace Lumora::Firebase::Android
