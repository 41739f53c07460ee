#pragma once
#include <memory>
#include <string>

#include "framework/extras/advertising_id/AdvertisingIdService.h"
#include "platform/java/JavaProxy.h"

namespace Lumora::AdvertisingId::Android {

// The listener the Java library answers: AdvertisingIdInfoReceived(limitAdTracking,
// id, error), on a Java thread. It holds the service that made it, weakly, and
// hands the answer to the main thread.
class AndroidAdvertisingIdNativeProxy final : public Platform::Java::JavaProxy {
public:
    static constexpr const char* ClassName = "AndroidAdvertisingIdNativeProxy";
    static constexpr const char* NativeListenerInterfaceName = "com.lumora.gaid.engineproxy.EngineProxyListener";

    explicit AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService::AnswerTarget> target);

    void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id, const std::string& errorMessage);

private:
    std::weak_ptr<AdvertisingIdService::AnswerTarget> target_;
};

}  // namespace Lumora::AdvertisingId::Android
