#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "framework/extras/usercentrics/UsercentricsNativeProxyWrapper.h"
#include "platform/java/JavaProxy.h"

namespace Lumora::Privacy::Usercentrics::Android {

// The listener the consent platform answers (ResponseReceived(json) or
// ResponseFailed(message), on a Java thread), and the caller of its layers.
// Answers are handed to the main thread before anything else happens.
class AndroidUsercentricsNativeProxy final : public Platform::Java::JavaProxy,
                                             public std::enable_shared_from_this<AndroidUsercentricsNativeProxy> {
public:
    static constexpr const char* ClassName = "AndroidUsercentricsNativeProxy";
    static constexpr const char* JavaListenerInterfaceName = "com.lumora.privacy.usercentrics.engineproxy.EngineProxyListener";
    static constexpr const char* JavaProxyClassName = "com.lumora.privacy.usercentrics.CoreUsercentrics";
    static constexpr const char* UnreadableAnswerError = "Consent answer could not be read: ";

    AndroidUsercentricsNativeProxy();

    void ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback);
    void ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback);

    // The Java side's calls (any thread).
    void ResponseReceived(const std::string& json);
    void ResponseFailed(const std::string& message);

private:
    void ShowLayer(const char* layer, UsercentricsNativeProxyWrapper::Callback callback);
    void OnResponseReceived(const std::string& json);
    void OnResponseFailed(const std::string& message);
    void Deliver(ConsentViewResult result);

    // Main thread only: the callback of the latest show.
    UsercentricsNativeProxyWrapper::Callback showCallback_;
};

}  // namespace Lumora::Privacy::Usercentrics::Android
