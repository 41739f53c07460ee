/*
 * Bridges one Java listener callback into C++: the constructor registers a handler under the Java
 * method's name, and that handler passes the id on to the AndroidFirebase behind target_.
 */
#include "framework/garnisher/firebase_sdk/AndroidFirebaseNativeProxy.h"

#include <utility>

#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"

namespace Lumora::Firebase::Android {

AndroidFirebaseNativeProxy::AndroidFirebaseNativeProxy(std::weak_ptr<AndroidFirebase> target)
    : JavaProxy(JavaListenerInterfaceName), target_(std::move(target)) {
    using Platform::Java::JavaType;
    using Platform::Java::JavaValue;
    Handle("AppInstanceIdReceived", {JavaType::String}, [this](const std::vector<JavaValue>& arguments) {
        AppInstanceIdReceived(arguments[0].AsString());
        return JavaValue();
    });
}

void AndroidFirebaseNativeProxy::AppInstanceIdReceived(const std::string& id) {
    // Locking keeps the target alive for the length of the call; an id that arrives after the
    // target is gone is dropped.
    if (auto target = target_.lock()) target->SetAppInstanceId(id);
}

}  // namespace Lumora::Firebase::Android
