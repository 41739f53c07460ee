#pragma once
#include <memory>

#include "platform/android/AdvertisingIdAnswer.h"
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Java {
class JavaBridge;
class JavaProxy;
}  // namespace Platform::Java

namespace Platform::Android {

class AdvertisingIdSettings;

// The publisher's advertising-identifier library, simulated: static
// fetchAdvertisingIdInfo(listener) answers the listener's
// AdvertisingIdInfoReceived(limitAdTracking, id, error) on the "Java" thread,
// as AdvertisingIdSettings says.
class AdvertisingIdStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.lumora.gaid.GoogleAdvertisingId";
    static constexpr const char* ListenerMethod = "AdvertisingIdInfoReceived";

    AdvertisingIdStandIn(Java::JavaBridge& bridge, AdvertisingIdSettings& settings);

    static void Answer(Java::JavaBridge& bridge, const std::shared_ptr<Java::JavaProxy>& listener,
                       const AdvertisingIdAnswer& answer);
};

}  // namespace Platform::Android
