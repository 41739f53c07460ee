#pragma once
#include <memory>
#include <mutex>

#include "framework/garnisher/firebase_remote_config/AndroidFetchData.h"
#include "framework/garnisher/firebase_remote_config/INativeProxy.h"
#include "platform/java/JavaProxy.h"

namespace Platform::Java {
class JavaBridge;
}

namespace Lumora::Firebase::Android {

// The remote-config class's listener. The Java side calls it on a Java
// thread; results are read there, and each answer is handed to the main
// thread for the handler.
class AndroidNativeProxy final : public Platform::Java::JavaProxy, public INativeProxy<AndroidFetchData> {
public:
    static constexpr const char* JavaListenerInterfaceName = "com.lumora.firebase.remoteconfig.engineproxy.JavaNativeProxy";

    AndroidNativeProxy();
    // Main thread: binds the handler and the set-up's Java bridge.
    void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> handler) override;

    void InitializeSucceeded();
    void FetchSucceeded(const Platform::Java::JavaValue& result);
    void FetchFailed();
    void UpdateValues(const Platform::Java::JavaValue& result);

private:
    std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> BoundHandler() const;
    AndroidFetchData Read(const Platform::Java::JavaValue& result) const;

    mutable std::mutex mutex_;
    std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> handler_;
    Platform::Java::JavaBridge* bridge_ = nullptr;
};

}  // namespace Lumora::Firebase::Android
