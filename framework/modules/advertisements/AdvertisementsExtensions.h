/*
 * Turns a provider's state events into one awaitable answer. PrepareAsync creates a PrepareRecord,
 * subscribes to the provider, starts the prepare and waits for the first of two wake-ups: the
 * record's completion or the timer. OnProviderStateChanged runs on the provider's event and fills
 * that completion with the provider, null, a cancellation or an exception. After the wait
 * PrepareAsync looks at cancellation first, then at the time-out, then at the outcome, and drops
 * the subscription before it returns.
 */
#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Tasks.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"

namespace Lumora::Advertisements {

class AdvertisementsConfigNode;

// Preparing one provider and waiting for its answer, with time-out and cancellation.
class AdvertisementsExtensions {
public:
    // The time-out of one preparation in ms: 10000 until the first
    // preparation of the set-up, then the configured one.
    static std::int32_t& TimeoutDelay();
    // "(time=12.34s)": real seconds since start-up.
    static std::string TimeSinceStartup();

    // The provider once it reports ready, else nothing: on a failure or
    // another state, at the time-out (unless ready by then) or on
    // cancellation. Never throws; a time-out leaves the provider as it is.
    template <class T>
    static Engine::Task<std::shared_ptr<IAdUnitProvider<T>>> PrepareAsync(std::shared_ptr<IAdUnitProvider<T>> provider,
                                                                        std::string placement,
                                                                        Engine::CancellationToken cancellationToken = {});

private:
    static void ReadTimeout();
    // What one running prepare shares between the waiting coroutine and the event handler.
    // PrepareAsync holds the owning pointer and the handler only a weak one, because the record
    // owns the subscription and a strong pointer in its handler would form a cycle.
    template <class T>
    struct PrepareRecord {
        std::shared_ptr<IAdUnitProvider<T>> provider;
        Engine::CancellationToken token;
        // Completed through the TrySet calls, so a second attempt to answer changes nothing.
        Engine::TaskCompletionSource<std::shared_ptr<IAdUnitProvider<T>>> completion;
        Engine::Subscription subscription;
    };
    // Looks the name up by the dynamic type of the provider, so the logs show the concrete class
    // and not the interface.
    template <class P>
    static std::shared_ptr<const std::string> KeptProviderName(const P& provider) {
        return AdTypeNames::KeptClassName(typeid(provider));
    }
    template <class T>
    static void OnProviderStateChanged(const std::shared_ptr<PrepareRecord<T>>& record, AdState state);
};

template <class T>
void AdvertisementsExtensions::OnProviderStateChanged(const std::shared_ptr<PrepareRecord<T>>& record, AdState state) {
    // Preparing is only progress; the wait goes on until another state arrives.
    if (state == AdState::Preparing) return;
    // The first state after Preparing decides the answer, so later events of this provider are of
    // no interest to the record.
    record->subscription.Reset();
    // The shared pointers must stay in scope as long as the references taken from them below.
    const std::shared_ptr<const std::string> formatNameKept = AdTypeNames::KeptClassName(typeid(T));
    const std::shared_ptr<const std::string> providerNameKept = KeptProviderName(*record->provider);
    const std::string& formatName = *formatNameKept;
    const std::string& providerName = *providerNameKept;
    try {
        // Cancellation is tested before readiness, so a Ready that arrives after the cancellation
        // still yields no provider.
        if (record->token.IsCancellationRequested()) {
            AdLog::Info("[Advertisements:{0}] Cancellation requested {1}, provider: {2}", "OnProviderStateChanged",
                        formatName, providerName);
            record->completion.TrySetCanceled();
        } else if (state == AdState::Ready || record->provider->IsReady()) {
            // The provider's own IsReady also counts: even a PrepareFailed event ends here when
            // the provider still has an ad ready.
            AdLog::Info("[Advertisements:{0}] Prepare SUCCESS for {1}, provider: {2} is ready {3}", "PrepareAsync",
                        formatName, providerName, TimeSinceStartup());
            record->completion.TrySetResult(record->provider);
        } else if (state == AdState::PrepareFailed) {
            AdLog::Info("[Advertisements:{0}] Prepare FAILED out for {1}, state:{2} {3}.", "PrepareAsync", providerName,
                        ToString(state), TimeSinceStartup());
            record->completion.TrySetResult(nullptr);
        } else {
            // Reached by the remaining states, for example Showing or Finished, while the provider
            // is not ready.
            AdLog::Info(
                "[Advertisements:{0}] Prepare FAILED - didn't result with provider {1}  being ready, state:{2}, returning null {3}.",
                "PrepareAsync", providerName, ToString(state), TimeSinceStartup());
            record->completion.TrySetResult(nullptr);
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("[AdvertisementsExtensions:OnProviderStateChanged] Exception in OnProviderStateChanged: ") +
                   error.what() + ". StackTrace: ");
        // Completing with the exception wakes PrepareAsync at once; otherwise it would wait for
        // the time-out.
        record->completion.TrySetException(std::current_exception());
    }
}

template <class T>
Engine::Task<std::shared_ptr<IAdUnitProvider<T>>> AdvertisementsExtensions::PrepareAsync(
    std::shared_ptr<IAdUnitProvider<T>> provider, std::string placement, Engine::CancellationToken cancellationToken) {
    // Both shortcuts return before a record, a subscription or a timer exists. A provider that is
    // ready is not prepared again.
    if (!provider) co_return nullptr;
    if (provider->IsReady()) co_return provider;
    ReadTimeout();
    // Copied by value, so a configuration read by a later prepare does not change the wait already
    // running.
    const std::int32_t timeout = TimeoutDelay();
    // In recycled memory: a record per prepare, and ads are prepared all game.
    auto record = std::allocate_shared<PrepareRecord<T>>(Engine::Detail::RecyclingAllocator<PrepareRecord<T>>{});
    record->provider = provider;
    record->token = cancellationToken;
    // Kept by the frame: the names outlive a set-up torn down during the wait.
    const std::shared_ptr<const std::string> formatNameKept = AdTypeNames::KeptClassName(typeid(T));
    const std::shared_ptr<const std::string> providerNameKept = KeptProviderName(*provider);
    const std::string& formatName = *formatNameKept;
    const std::string& providerName = *providerNameKept;
    AdLog::Info("[Advertisements:{0}] Calling Prepare on {1} {2}", "PrepareAsync", providerName, TimeSinceStartup());
    // Stays null unless one of the branches below finds a ready provider, so cancellation and
    // failures need no assignment.
    std::shared_ptr<IAdUnitProvider<T>> answer;
    try {
        std::weak_ptr<PrepareRecord<T>> weak = record;
        // Subscribed before Prepare is called, because a provider that answers during that call
        // would otherwise go unheard until the time-out.
        record->subscription = provider->StateChanged().Subscribe([weak](AdState state) {
            if (auto alive = weak.lock()) OnProviderStateChanged<T>(alive, state);
        });
        provider->Prepare(placement);
        // Whichever ends first: the answer, or the time-out (cut short by cancellation).
        Engine::TaskCompletionSource<bool> wake;
        // A source of its own lets the timer be stopped by an answer as well as by the caller's
        // token.
        Engine::CancellationTokenSource stopTimer;
        auto timerRegistration = cancellationToken.Register([&stopTimer] { stopTimer.Cancel(); });
        Engine::Task<void> delay = Engine::Delay(timeout, stopTimer.Token());
        // Both callbacks try to set the same source and the first one wins. With a time-out of
        // 10000 ms and an answer after 3000 ms, wake becomes true, and the later end of the timer
        // is ignored.
        delay.state()->OnCompleted([wake] { wake.TrySetResult(false); }, nullptr);
        record->completion.Task().state()->OnCompleted([wake] { wake.TrySetResult(true); }, nullptr);
        const bool answered = co_await wake.Task();
        // The registered callback refers to stopTimer on this frame, so it is removed before that
        // object goes out of scope.
        timerRegistration.Dispose();
        stopTimer.Cancel();  // the timer of an answered wait has nothing left to do
        if (cancellationToken.IsCancellationRequested()) {
            AdLog::Info("[Advertisements:{0}] Cancellation requested  {1}, provider: {2} {3}", "PrepareAsync", formatName,
                        providerName, TimeSinceStartup());
        } else if (!answered) {
            // A provider can be ready without having sent its event, so it is asked once more
            // before the time-out counts as a failure.
            if (provider->IsReady()) {
                answer = provider;
            } else {
                AdLog::Info("[Advertisements:{0}] Prepare TIMEOUT after {4} for {1}, provider: {2} {3}", "PrepareAsync",
                            formatName, providerName, TimeSinceStartup(), timeout);
            }
        } else {
            Engine::Task<std::shared_ptr<IAdUnitProvider<T>>> outcome = record->completion.Task();
            // A cancellation seen by the handler, or its failure (logged there), answers nothing.
            if (outcome.IsCompletedSuccessfully()) answer = outcome.Result();
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("[Advertisements:PrepareAsync] Exception in PrepareAsync: ") + error.what() +
                   ". StackTrace: ");
        record->completion.TrySetException(std::current_exception());
    }
    // After a time-out or an exception the handler may still be subscribed. Removing it here keeps
    // a late state from reaching a finished prepare.
    record->subscription.Reset();
    co_return answer;
}

}  // namespace Lumora::Advertisements
