/*
 * Receives the Java listener's calls and passes them to the bound handler on the main thread. The
 * constructor ties Java method names to member functions; those that get a result object first
 * read it into AndroidFetchData on the calling thread, so the queued call carries plain data.
 * mutex_ guards the handler and the bridge that Build sets, because the calls can come from
 * another thread.
 */
#include "framework/garnisher/firebase_remote_config/AndroidNativeProxy.h"

#include <utility>

#include "engine/core/World.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/java/JavaBridge.h"

namespace Lumora::Firebase::Android {
namespace {

using RemoteConfigProxyHandler = std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>>;

// The handler is locked when the queued call runs, not when it is queued. Waiting in the queue
// therefore does not extend its life, and an answer for a handler that is gone is dropped.
template <class Call>
void HandRemoteConfigAnswerToMainThread(RemoteConfigProxyHandler handler, Call call) {
    Utility::ThreadUtility::ExecuteOnMainThread([handler = std::move(handler), call = std::move(call)]() mutable {
        if (auto target = handler.lock()) call(*target);
    });
}

}  // namespace

AndroidNativeProxy::AndroidNativeProxy() : JavaProxy(JavaListenerInterfaceName) {
    using Platform::Java::JavaType;
    using Platform::Java::JavaValue;
    using Arguments = std::vector<JavaValue>;
    Handle("InitializeSucceeded", {}, [this](const Arguments&) {
        InitializeSucceeded();
        return JavaValue();
    });
    // The declared parameter list has one object, which is what reading arguments[0] relies on.
    Handle("FetchSucceeded", {JavaType::Object}, [this](const Arguments& arguments) {
        FetchSucceeded(arguments[0]);
        return JavaValue();
    });
    Handle("FetchFailed", {}, [this](const Arguments&) {
        FetchFailed();
        return JavaValue();
    });
    Handle("UpdateValues", {JavaType::Object}, [this](const Arguments& arguments) {
        UpdateValues(arguments[0]);
        return JavaValue();
    });
}

void AndroidNativeProxy::Build(RemoteConfigProxyHandler handler) {
    Engine::World* world = ::Core::World();
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
    // Without a world the bridge is null, and Read then answers with an Error instead of calling
    // Java.
    bridge_ = world != nullptr ? &world->GetSystem<Platform::Java::JavaBridge>() : nullptr;
}

// Returns a copy of the weak pointer, so the lock is not held while the answer is queued.
RemoteConfigProxyHandler AndroidNativeProxy::BoundHandler() const {
    std::lock_guard lock(mutex_);
    return handler_;
}

AndroidFetchData AndroidNativeProxy::Read(const Platform::Java::JavaValue& result) const {
    Platform::Java::JavaBridge* bridge = nullptr;
    {
        // The lock covers only the copy of the pointer; the Java calls below run without it and do
        // not block Build or BoundHandler.
        std::lock_guard lock(mutex_);
        bridge = bridge_;
    }
    if (bridge == nullptr) {
        AndroidFetchData data;
        data.Error = "no Java bridge";
        return data;
    }
    // Parse turns its own std::exception failures into Error, so this try mainly covers Hold and
    // Release around it.
    try {
        Platform::Java::JavaObject object = bridge->Hold(result);
        AndroidFetchData data = AndroidFetchData::Parse(*bridge, object);
        object.Release();
        return data;
    } catch (const std::exception& e) {
        AndroidFetchData data;
        data.Error = e.what();
        return data;
    }
}

void AndroidNativeProxy::InitializeSucceeded() {
    HandRemoteConfigAnswerToMainThread(BoundHandler(), [](IFirebaseFetchCallbacksHandler<AndroidFetchData>& target) { target.OnInitializeSucceeded(); });
}

void AndroidNativeProxy::FetchSucceeded(const Platform::Java::JavaValue& result) {
    // Read runs while the capture is built, before anything is queued, so the main thread does not
    // touch the Java result.
    HandRemoteConfigAnswerToMainThread(BoundHandler(), [data = Read(result)](IFirebaseFetchCallbacksHandler<AndroidFetchData>& target) {
        target.OnFetchSucceeded(data);
    });
}

void AndroidNativeProxy::FetchFailed() {
    // The Java call brings no argument, so the handler gets an empty one.
    HandRemoteConfigAnswerToMainThread(BoundHandler(), [](IFirebaseFetchCallbacksHandler<AndroidFetchData>& target) { target.OnFetchFailed({}); });
}

void AndroidNativeProxy::UpdateValues(const Platform::Java::JavaValue& result) {
    HandRemoteConfigAnswerToMainThread(BoundHandler(), [data = Read(result)](IFirebaseFetchCallbacksHandler<AndroidFetchData>& target) {
        target.OnValuesUpdated(data);
    });
}

}  // namespace Lumora::Firebase::Android
