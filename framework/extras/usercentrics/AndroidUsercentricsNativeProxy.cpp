/*
 * Opens the consent screens through a Java class and turns its answer into a ConsentViewResult. A
 * show stores the callback and hands this object to Java as the listener; Java replies through one
 * of the two handlers registered in the constructor. Each reply is moved to the main thread,
 * converted there and passed to the callback. There is one callback slot, so a new show replaces
 * the callback of the one before. The object has to be owned by a shared_ptr before a layer is
 * shown.
 */
#include "framework/extras/usercentrics/AndroidUsercentricsNativeProxy.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "framework/extras/usercentrics/UsercentricsConfigNode.h"
#include "framework/extras/usercentrics/UsercentricsConsentResult.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::Privacy::Usercentrics::Android {

// The names and the single string parameter have to match the Java listener interface. The empty
// JavaValue is the answer of a method that returns nothing.
AndroidUsercentricsNativeProxy::AndroidUsercentricsNativeProxy() : JavaProxy(JavaListenerInterfaceName) {
    using Platform::Java::JavaType;
    using Platform::Java::JavaValue;
    Handle("ResponseReceived", {JavaType::String}, [this](const std::vector<JavaValue>& arguments) {
        ResponseReceived(arguments[0].AsString());
        return JavaValue();
    });
    Handle("ResponseFailed", {JavaType::String}, [this](const std::vector<JavaValue>& arguments) {
        ResponseFailed(arguments[0].AsString());
        return JavaValue();
    });
}

void AndroidUsercentricsNativeProxy::ShowFirstLayerIfNeeded(UsercentricsNativeProxyWrapper::Callback callback) {
    ShowLayer("ShowFirstLayerIfNeeded", std::move(callback));
}

void AndroidUsercentricsNativeProxy::ShowSecondLayer(UsercentricsNativeProxyWrapper::Callback callback) {
    ShowLayer("ShowSecondLayer", std::move(callback));
}

// Both public calls end here, and the layer name serves for the log and for choosing the Java
// method. Without a world it throws before the callback is stored, so the caller gets the
// exception and no result.
void AndroidUsercentricsNativeProxy::ShowLayer(const char* layer, UsercentricsNativeProxyWrapper::Callback callback) {
    Log::InfoFormat("{0}::{1}", ClassName, layer);
    auto config = Core::Config();
    // Without a configuration service the node's default values are used.
    auto node = config ? config->GetConfigNode<UsercentricsConfigNode>(UsercentricsConfigNode::ConfigKey)
                       : std::make_shared<UsercentricsConfigNode>();
    Engine::World* world = Core::World();
    if (world == nullptr) throw std::logic_error("AndroidUsercentricsNativeProxy: the framework has no world");
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    using Platform::Java::JavaValue;
    // Handles go with this scope, also when a call throws.
    Platform::Java::JavaObject javaClass = bridge.FindClass(JavaProxyClassName);
    Platform::Java::JavaObject instance = bridge.Hold(bridge.CallStatic(javaClass, "getInstance"));
    // Stored before the Java call, so that a reply that comes during the call finds it.
    showCallback_ = std::move(callback);
    // Throws std::bad_weak_ptr when no shared_ptr owns this object; the base type is the one the
    // Java argument is built from.
    std::shared_ptr<Platform::Java::JavaProxy> self = shared_from_this();
    if (std::string(layer) == "ShowSecondLayer") {
        bridge.Call(instance, "showSecondLayer", {JavaValue(self), JavaValue(node->shouldPauseEngine)});
    } else {
        // The arguments are matched by position and type, which is why the layout enum is cast to
        // a 32-bit integer, the size of a Java int.
        bridge.Call(instance, "showFirstLayerIfNeeded",
                    {JavaValue(self), JavaValue(node->shouldPauseEngine), JavaValue(static_cast<std::int32_t>(node->popupLayout)),
                     JavaValue(node->forcePopupDisplay)});
    }
}

// The text is copied into the task because the reference need not outlast this call. The weak
// pointer drops a reply whose proxy is gone by the time the main thread runs it.
void AndroidUsercentricsNativeProxy::ResponseReceived(const std::string& json) {
    std::weak_ptr<AndroidUsercentricsNativeProxy> weak = weak_from_this();
    Utility::ThreadUtility::ExecuteOnMainThread([weak, json] {
        if (auto self = weak.lock()) self->OnResponseReceived(json);
    });
}

void AndroidUsercentricsNativeProxy::ResponseFailed(const std::string& message) {
    std::weak_ptr<AndroidUsercentricsNativeProxy> weak = weak_from_this();
    Utility::ThreadUtility::ExecuteOnMainThread([weak, message] {
        if (auto self = weak.lock()) self->OnResponseFailed(message);
    });
}

void AndroidUsercentricsNativeProxy::OnResponseReceived(const std::string& json) {
    Log::InfoFormat("{0}::{1}", ClassName, "OnResponseReceived");
    Log::Info(json);
    std::shared_ptr<Serialization::UsercentricsConsentResult> answer;
    // Stays in place when the reader returns null without throwing; an exception puts its own text
    // here instead.
    std::string readError = "the answer is no JSON object";
    // Whatever standard exception the reading throws ends as an error result for the callback, not
    // as an exception on the main thread.
    try {
        const Utility::ReflectionUtility* types = Core::Types();
        if (types == nullptr) throw std::logic_error("the framework's types are not set up");
        answer = ::Lumora::Serialization::Json::Json::DeserializeFromString<Serialization::UsercentricsConsentResult>(json, *types);
    } catch (const std::exception& e) {
        answer = nullptr;
        readError = e.what();
    }
    if (!answer) {
        // Unanswered, the show (and all who wait on consent) would wait for ever.
        const std::string error = UnreadableAnswerError + readError;
        Log::ErrorFormat("{0}::{1} {2}", ClassName, "OnResponseReceived", error);
        Deliver(ConsentViewResult(error));
        return;
    }
    Log::InfoFormat("shouldCollectConsent: {0} count: {1}", answer->shouldCollectConsent,
                    static_cast<int>(answer->consents.size()));
    std::vector<Consent> consents;
    consents.reserve(answer->consents.size());
    // Entries keep their order and are not merged: an answer with A true and B false gives A
    // Granted and B Denied, both of the Legal type.
    for (const Serialization::UsercentricsConsent& consent : answer->consents)
        consents.emplace_back(ConsentType::Legal, consent.templateId,
                              consent.status ? ConsentStatus::Granted : ConsentStatus::Denied);
    Deliver(ConsentViewResult(std::move(consents)));
}

void AndroidUsercentricsNativeProxy::OnResponseFailed(const std::string& message) {
    Log::ErrorFormat("{0}::{1} Error message: {2}", ClassName, "OnResponseFailed", message);
    // A result built from a string is the failed form, the same one an unreadable answer takes.
    Deliver(ConsentViewResult(message));
}

// Does nothing when no callback was given. The callback stays stored after the call, until the
// next show replaces it.
void AndroidUsercentricsNativeProxy::Deliver(ConsentViewResult result) {
    if (showCallback_) showCallback_(std::move(result));
}

}  // namespace Lumora::Privacy::Usercentrics::Android
