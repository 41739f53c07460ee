#pragma once
#include <memory>
#include <string>

#include "platform/java/JavaProxy.h"

namespace Lumora::Firebase::Android {

class AndroidFirebase;

// The analytics class's listener: AppInstanceIdReceived(id) on a Java thread.
// It writes the id straight to the implementation that made it (behind its
// lock), as a service lookup off the main thread would not be safe.
class AndroidFirebaseNativeProxy final : public Platform::Java::JavaProxy {
public:
    static constexpr const char* JavaListenerInterfaceName = "com.vantor.sdk.firebase.core.EngineProxyListener";

    explicit AndroidFirebaseNativeProxy(std::weak_ptr<AndroidFirebase> target);
    void AppInstanceIdReceived(const std::string& id);

private:
    std::weak_ptr<AndroidFirebase> target_;
};

}  // namespace Lumora::Firebase::Android
