/*
 * Runs one fetch from its start to its outcome. Start calls the delegate, and the outcome comes
 * later through SignalSuccess, SignalFail or the timer set by FailAfter. mutex_ guards only the
 * status, while fetchToken_ decides which signal counts. The delegate, the logging and the events
 * run outside the lock, so they can ask for the status without a deadlock.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseAsyncFetchOperation.h"

#include <utility>

#include "engine/tasks/TaskScheduler.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Firebase {

FirebaseAsyncFetchOperation::FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate)
    : fetchDelegate_(std::move(fetchDelegate)) {
    Log::Info("Created new FirebaseFetchController");
}

FetchStatus FirebaseAsyncFetchOperation::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool FirebaseAsyncFetchOperation::IsCompleted() const {
    const FetchStatus status = Status();
    return status == FetchStatus::Success || status == FetchStatus::Fail;
}

void FirebaseAsyncFetchOperation::SetStatus(FetchStatus status) {
    {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    Log::InfoFormat("Fetching status change: {0}", ToString(status));
}

void FirebaseAsyncFetchOperation::Start() {
    {
        // Check and change share one lock, so of two threads calling Start only one reaches the
        // delegate.
        std::lock_guard lock(mutex_);
        if (status_ != FetchStatus::Ready) return;
        status_ = FetchStatus::Running;
    }
    Log::InfoFormat("Fetching status change: {0}", ToString(FetchStatus::Running));
    if (fetchDelegate_) fetchDelegate_();
}

void FirebaseAsyncFetchOperation::SignalSuccess(RemoteConfigResult values) {
    Log::InfoFormat("{0} {1}.", "FirebaseAsyncFetchOperation", "SignalSuccess");
    SetStatus(FetchStatus::Success);
    // Null becomes an empty map, because a null result is how SignalFail tells the task's waiters
    // that the fetch failed.
    if (!values) values = std::make_shared<const RemoteConfigValues>();
    if (fetchToken_.TrySetResult(values)) succeeded_.Invoke(*values);
}

void FirebaseAsyncFetchOperation::SignalFail() {
    Log::InfoFormat("{0} {1}.", "FirebaseAsyncFetchOperation", "SignalFail");
    SetStatus(FetchStatus::Fail);
    if (fetchToken_.TrySetResult(RemoteConfigResult())) failed_.Invoke();
}

void FirebaseAsyncFetchOperation::FailAfter(float seconds) {
    Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    // Written as a negated comparison so that NaN is turned away along with 0 and negative values.
    if (!(seconds > 0.0f) || scheduler == nullptr) return;
    // Weak: a replaced operation's timer has nothing left to fail.
    scheduler->AtRealTime(scheduler->Now() + seconds, [weak = weak_from_this(), seconds] {
        auto operation = weak.lock();
        if (!operation || operation->IsCompleted()) return;
        Log::WarningFormat(TimeoutWarning, seconds);
        operation->SignalFail();
    });
}

}  // namespace Lumora::Firebase
