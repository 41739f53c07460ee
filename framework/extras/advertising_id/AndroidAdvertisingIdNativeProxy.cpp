/*
 * Receives the Java callback, turns the limit-tracking flag into a consent status and passes the
 * answer to AdvertisingIdService::DeliverAnswer. It runs on the calling Java thread and touches no
 * service state itself.
 */
#include "framework/extras/advertising_id/AndroidAdvertisingIdNativeProxy.h"

#include <utility>

#include "framework/modules/foundation/Log.h"

namespace Lumora::AdvertisingId::Android {

AndroidAdvertisingIdNativeProxy::AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService::AnswerTarget> target)
    : JavaProxy(NativeListenerInterfaceName), target_(std::move(target)) {
    using Platform::Java::JavaType;
    // The listed types fix the order in which the lambda reads the arguments: flag, identifier,
    // error. Changing one means changing the other, and the Java side with it.
    Handle("AdvertisingIdInfoReceived", {JavaType::Boolean, JavaType::String, JavaType::String},
           [this](const std::vector<Platform::Java::JavaValue>& arguments) {
               AdvertisingIdInfoReceived(arguments[0].AsBool(), arguments[1].AsString(), arguments[2].AsString());
               return Platform::Java::JavaValue();
           });
}

void AndroidAdvertisingIdNativeProxy::AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                                                const std::string& errorMessage) {
    const std::array<Log::FormatArg, 4> args = {ClassName, isLimitAdTrackingEnabled, AdvertisingIdService::MaskedId(id),
                                                errorMessage};
    Log::InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                    std::span<const Log::FormatArg>(args));
    // No identifier and an error: the fetch failed, which is no consent.
    if (id.empty() && !errorMessage.empty()) {
        AdvertisingIdService::DeliverAnswer(target_,
                                            AdvertisingIdInfo(false, id, Privacy::ConsentStatus::Unavailable, errorMessage));
        return;
    }
    // A set flag means Denied, a clear one Granted. An identifier that comes with an error also
    // ends up here, as does an empty one without an error, and the message goes along.
    AdvertisingIdService::DeliverAnswer(
        target_, AdvertisingIdInfo(true, id,
                                   isLimitAdTrackingEnabled ? Privacy::ConsentStatus::Denied : Privacy::ConsentStatus::Granted,
                                   errorMessage));
}

}  // namespace Lumora::AdvertisingId::Android
