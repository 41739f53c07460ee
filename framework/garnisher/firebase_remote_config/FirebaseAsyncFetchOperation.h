#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Event.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/garnisher/firebase_remote_config/FetchStatus.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfig.h"

namespace Lumora::Firebase {

// One fetch: Ready, then Running once started, then Success or Fail. The
// first signal completes the task and raises its event; a later one only
// changes the status.
class FirebaseAsyncFetchOperation : public std::enable_shared_from_this<FirebaseAsyncFetchOperation> {
public:
    static constexpr const char* TimeoutWarning = "Firebase Remote Config fetch timed out after {0} s.";

    explicit FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate);

    Engine::SyncEvent<const RemoteConfigValues&>& Succeeded() { return succeeded_; }
    Engine::SyncEvent<>& Failed() { return failed_; }
    FetchStatus Status() const;
    bool IsRunning() const { return Status() == FetchStatus::Running; }
    bool IsCompleted() const;
    Engine::Task<RemoteConfigResult> Task() const { return fetchToken_.Task(); }

    // Ready to Running, then asks the platform; nothing in any other state.
    void Start();
    void SignalSuccess(RemoteConfigResult values);
    void SignalFail();
    // Main thread: fails the operation when it is still open after `seconds`
    // of real time (none when not positive).
    void FailAfter(float seconds);

private:
    void SetStatus(FetchStatus status);

    Engine::SyncEvent<const RemoteConfigValues&> succeeded_;
    Engine::SyncEvent<> failed_;
    mutable std::mutex mutex_;
    FetchStatus status_ = FetchStatus::Ready;
    Engine::TaskCompletionSource<RemoteConfigResult> fetchToken_;
    std::function<void()> fetchDelegate_;
};

}  // namespace Lumora::Firebase
