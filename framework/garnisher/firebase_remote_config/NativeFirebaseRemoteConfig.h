#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/tasks/WorkerThread.h"
#include "framework/garnisher/firebase_remote_config/FirebaseAsyncFetchOperation.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigConfigNode.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseFetchCallbacksHandler.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/INativeProxy.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Firebase {

// The platform-neutral half of remote config: the live values, the events
// and the one open fetch operation. A platform derives, starts its side in
// OnInitialize, asks for values in NativeFetchCall and reads answers in
// ParseDataFromResult. Owned through a shared_ptr (its worker and its
// listener hold it weakly). The values are only touched on the main thread.
template <class TFetchData, class TProxy>
    requires std::is_base_of_v<INativeProxy<TFetchData>, TProxy> && std::is_default_constructible_v<TProxy>
class NativeFirebaseRemoteConfig
    : public IFirebaseRemoteConfig,
      public IFirebaseFetchCallbacksHandler<TFetchData>,
      public std::enable_shared_from_this<NativeFirebaseRemoteConfig<TFetchData, TProxy>> {
public:
    static constexpr const char* WorkerName = "FirebaseRemoteConfig";

    ~NativeFirebaseRemoteConfig() override {
        // A last reference dropped on the worker itself must not join it.
        if (worker_ && worker_->IsCurrentThread()) (void)worker_.release();
    }

    Engine::SyncEvent<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedSuccessful_; }
    Engine::SyncEvent<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override { return loadingSucceeded_; }
    Engine::SyncEvent<>& RemoteConfigLoadingFailed() override { return loadingFailed_; }
    Engine::SyncEvent<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return updated_;
    }
    bool IsRemoteConfigInitialized() const override { return isRemoteConfigInitialized_.load(); }
    bool IsRemoteConfigLoaded() const override { return !remoteConfig_->empty(); }
    bool IsInitialized() const override { return isInitialized_.load(); }
    bool IsFetching() const override {
        std::lock_guard lock(mutex_);
        return asyncFetchOperation_ && !asyncFetchOperation_->IsCompleted();
    }
    RemoteConfigValues& RemoteConfig() override { return *remoteConfig_; }

    void Initialize() override {
        // Named here, on the main thread: the worker's log lines must not reach
        // the type registry, which a framework teardown may be replacing.
        (void)TypeName();
        // Until the platform reports readiness a second call would start its side twice.
        if (isInitialized_ || isInitializing_.exchange(true)) return;
        auto proxy = std::make_shared<TProxy>();
        proxy->Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<TFetchData>>(this->shared_from_this()));
        try {
            OnInitialize(proxy);
        } catch (...) {
            isInitializing_ = false;
            throw;
        }
        proxy_ = std::move(proxy);
    }

    void Deinitialize() override {
        isRemoteConfigInitialized_ = false;
        isInitialized_ = false;
        isInitializing_ = false;
        OnDeinitialize();
    }

    Engine::Task<RemoteConfigResult> FetchRemoteConfigAsync() override {
        std::lock_guard lock(mutex_);
        std::shared_ptr<FirebaseAsyncFetchOperation> operation = PrepareFetchOperation();
        if (operation->Status() == FetchStatus::Ready) {
            LogCall("FetchRemoteConfigAsync");
            operation->Start();
        }
        return operation->Task();
    }

    void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                           std::function<void()> failCallback) override {
        LogCall("FetchRemoteConfig");
        std::shared_ptr<FirebaseAsyncFetchOperation> operation;
        {
            std::lock_guard lock(mutex_);
            operation = PrepareFetchOperation();
            if (successCallback) operation->Succeeded().Add(std::move(successCallback));
            if (failCallback) operation->Failed().Add(std::move(failCallback));
            if (operation->IsRunning()) return;
        }
        // The worker starts the operation these callbacks joined: should it be
        // over by then, a new one would call nobody.
        RunOnWorker([joined = std::weak_ptr<FirebaseAsyncFetchOperation>(operation)](NativeFirebaseRemoteConfig& self) {
            std::lock_guard lock(self.mutex_);
            auto open = joined.lock();
            if (!open || open != self.asyncFetchOperation_ || open->Status() != FetchStatus::Ready) return;
            self.LogCall("FetchRemoteConfigAsync");
            open->Start();
        });
    }

    void FetchRemoteConfig() override {
        LogCall("FetchRemoteConfig");
        RunOnWorker([](NativeFirebaseRemoteConfig& self) {
            self.FetchRemoteConfigAsync().ContinueWith(
                [weak = self.weak_from_this()](const Engine::Task<RemoteConfigResult>& task) {
                    // Judged by this fetch's own result, announced on the main thread.
                    RemoteConfigResult result = task.IsCompletedSuccessfully() ? task.Result() : nullptr;
                    Utility::ThreadUtility::ExecuteOnMainThread([weak, result] {
                        auto self = weak.lock();
                        if (!self) return;
                        if (result) {
                            self->LogCall("OnFirebaseRemoteConfigFetchSuccessful");
                            self->loadingSucceeded_.Invoke(*self->remoteConfig_);
                        } else {
                            self->LogCall("OnFirebaseRemoteConfigFetchFailed");
                            self->loadingFailed_.Invoke();
                        }
                    });
                });
        });
    }

    void OnInitializeSucceeded() override {
        LogCall("OnInitializeSucceeded");
        isRemoteConfigInitialized_ = true;
        isInitialized_ = true;
        isInitializing_ = false;
        initializedSuccessful_.Invoke();
    }

    void OnFetchSucceeded(const TFetchData& fetchData) override {
        LogCall("OnFetchSucceeded");
        std::shared_ptr<FirebaseAsyncFetchOperation> operation = CurrentOperation();
        const bool parsed = ParseDataFromResult(fetchData);
        if (!operation) return;
        if (parsed) operation->SignalSuccess(Values());
        else operation->SignalFail();
    }

    void OnFetchFailed(const std::string& error) override {
        Log::ErrorFormat("{0} {1}.", TypeName(), "OnFetchFailed");
        if (!error.empty()) Log::Error(error);
        if (auto operation = CurrentOperation()) operation->SignalFail();
    }

    void OnValuesUpdated(const TFetchData&) override {}

    // Tests: until the work handed to the worker has run.
    void WaitForWorker() {
        Engine::WorkerThread* worker = nullptr;
        {
            std::lock_guard lock(mutex_);
            worker = worker_.get();
        }
        if (worker != nullptr) worker->WaitUntilIdle();
    }

protected:
    NativeFirebaseRemoteConfig() = default;

    virtual void OnInitialize(const std::shared_ptr<TProxy>& proxy) {
        (void)proxy;
        OnInitializeSucceeded();
    }
    virtual void OnDeinitialize() {}
    // Main thread: reads the answer into the live values; false fails the fetch.
    virtual bool ParseDataFromResult(const TFetchData& fetchData) = 0;
    // Asks the platform for values; its answer comes through the callbacks.
    virtual void NativeFetchCall() = 0;

    // The live values as a fetch's result (sharing this object's life).
    RemoteConfigResult Values() const { return remoteConfig_; }
    // The registered type's simple name, as the log lines give it.
    // Looked up once (first from Initialize on the main thread), then kept.
    const std::string& TypeName() const {
        std::call_once(typeNameOnce_, [this] {
            const Utility::ReflectionUtility* types = ::Core::Types();
            const Utility::TypeInfo* info = types ? types->TypeOf(std::type_index(typeid(*this))) : nullptr;
            const std::string full = info ? info->fullName : Utility::ReflectionUtility::DisplayName(typeid(*this), types);
            const std::size_t dot = full.find_last_of(".:");
            typeName_ = dot == std::string::npos ? full : full.substr(dot + 1);
        });
        return typeName_;
    }
    void LogCall(const char* method) const { Log::InfoFormat("{0} {1}.", TypeName(), method); }
    // Raised by the platform's update handling.
    void RaiseRemoteConfigUpdated(const std::vector<std::string>& keys) { updated_.Invoke(*remoteConfig_, keys); }

private:
    mutable std::once_flag typeNameOnce_;
    mutable std::string typeName_;

    // Under the lock: the open operation, or a new one when the last has completed.
    std::shared_ptr<FirebaseAsyncFetchOperation> PrepareFetchOperation() {
        if (asyncFetchOperation_ && !asyncFetchOperation_->IsCompleted()) return asyncFetchOperation_;
        auto weak = this->weak_from_this();
        auto operation = std::make_shared<FirebaseAsyncFetchOperation>([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->NativeFetchCall();
            self->ArmFetchTimeout();
        });
        asyncFetchOperation_ = operation;
        return operation;
    }

    std::shared_ptr<FirebaseAsyncFetchOperation> CurrentOperation() const {
        std::lock_guard lock(mutex_);
        return asyncFetchOperation_;
    }

    // An answer that never comes must not hold every later fetch.
    void ArmFetchTimeout() {
        std::weak_ptr<FirebaseAsyncFetchOperation> operation = CurrentOperation();
        Utility::ThreadUtility::ExecuteOnMainThread([operation] {
            if (auto open = operation.lock()) open->FailAfter(FirebaseRemoteConfigConfigNode::ConfiguredFetchTimeoutSeconds());
        });
    }

    // A worker task: the strong reference it takes goes back to the main
    // thread, so the object never ends on its own worker.
    void RunOnWorker(std::function<void(NativeFirebaseRemoteConfig&)> work) {
        Engine::WorkerThread* worker = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!worker_) worker_ = std::make_unique<Engine::WorkerThread>(WorkerName);
            worker = worker_.get();
        }
        worker->Post([weak = this->weak_from_this(), work = std::move(work)] {
            auto self = weak.lock();
            if (!self) return;
            work(*self);
            Utility::ThreadUtility::ExecuteOnMainThread([keep = std::move(self)] {});
        });
    }

    Engine::SyncEvent<> initializedSuccessful_;
    Engine::SyncEvent<const RemoteConfigValues&> loadingSucceeded_;
    Engine::SyncEvent<> loadingFailed_;
    Engine::SyncEvent<const RemoteConfigValues&, const std::vector<std::string>&> updated_;
    std::atomic<bool> isRemoteConfigInitialized_ = false;
    std::atomic<bool> isInitialized_ = false;
    std::atomic<bool> isInitializing_ = false;
    const std::shared_ptr<RemoteConfigValues> remoteConfig_ = std::make_shared<RemoteConfigValues>();
    std::shared_ptr<TProxy> proxy_;
    mutable std::recursive_mutex mutex_;
    std::shared_ptr<FirebaseAsyncFetchOperation> asyncFetchOperation_;
    // Last: joined first, while everything its tasks use is still there.
    std::unique_ptr<Engine::WorkerThread> worker_;
};

}  // namespace Lumora::Firebase
