#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaClassStandIn.h"

namespace Platform::Java {
class JavaBridge;
}

namespace Platform::Android {

class RemoteConfigSettings;

// The publisher's remote-config class, simulated: static getInstance(); on
// the instance setListener(listener), initialize(long minimumFetchInterval)
// answered by InitializeSucceeded(), fetch() answered by FetchSucceeded(result)
// or FetchFailed(); UpdateValues(result) comes when the values change. Every
// answer reaches the listener on the "Java" thread, as RemoteConfigSettings says.
class RemoteConfigStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.lumora.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    static constexpr const char* ListenerName = "com.lumora.firebase.remoteconfig.engineproxy.JavaNativeProxy";

    RemoteConfigStandIn(Java::JavaBridge& bridge, RemoteConfigSettings& settings);
};

}  // namespace Platform::Android
