/*
 * Runs the cycle of one ad format: prepare, show, finish, prepare again. The public calls start
 * coroutines that store their work in prepareTask and showTask, and a call that finds one of them
 * unfinished joins it or does nothing. Provider states arrive in StateChangedHandler, which raises
 * the typed events, answers the callbacks and decides on a retry. Both Finished and ShowFailed end
 * in HandleFinish, which releases the provider and starts the deferred work and the next prepare.
 * The routines lock a shared pointer to the controller, so it stays alive across their waits.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/advertisements/controllers/AdUnitControllerBase.h"

namespace Lumora::Advertisements {

// The public face of one format: typed events, one-shot callbacks, prepares
// and shows kept from overlapping, re-preparation after a show and the
// doubling retry after a failed prepare.
template <class T>
class AdUnitController : public AdUnitControllerBase<T> {
public:
    using Base = AdUnitControllerBase<T>;
    using typename Base::PrepareCallback;
    using typename Base::ProviderPtr;
    using typename Base::ResultCallback;
    static constexpr const char* DefaultPlacement = AdvertisementsService::DefaultPlacement;

    // The bounds of the retry delay in ms: x is the value after a success, y the limit that
    // doubling may not pass.
    struct IntervalRange {
        std::int32_t x;
        std::int32_t y;
    };

    // The typed events also feed stateChanged, so a subscriber to that one event follows the whole
    // cycle. HandleFinish raises Finished there itself, after the result callbacks.
    AdUnitController() {
        // Relays first, so they run before handlers added later; none on Finished.
        preparing.Add([this] { this->stateChanged.Invoke(AdState::Preparing); });
        ready.Add([this] { this->stateChanged.Invoke(AdState::Ready); });
        prepareFailed.Add([this] { this->stateChanged.Invoke(AdState::PrepareFailed); });
        this->willShow.Add([this] { this->stateChanged.Invoke(AdState::WillShow); });
        showing.Add([this] { this->stateChanged.Invoke(AdState::Showing); });
        showFailed.Add([this] { this->stateChanged.Invoke(AdState::ShowFailed); });
        clicked.Add([this] { this->stateChanged.Invoke(AdState::Clicked); });
    }

    Engine::SyncEvent<>& Ready() override { return ready; }
    Engine::SyncEvent<>& PrepareFailed() override { return prepareFailed; }
    Engine::SyncEvent<>& Showing() override { return showing; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed; }
    Engine::SyncEvent<>& Clicked() override { return clicked; }
    Engine::SyncEvent<const std::shared_ptr<T>&>& Finished() override { return finished; }
    Engine::SyncEvent<>& Preparing() { return preparing; }

    // The callback is queued first. A ready provider answers it at once; otherwise
    // StateChangedHandler answers it on Ready or PrepareFailed.
    void Prepare(PrepareCallback prepareCallback, const std::string& placement) override {
        this->prepareResultCallback.push_back(std::move(prepareCallback));
        if (this->currentProvider && this->currentProvider->IsReady()) this->SendPrepareCallback(true);
        else Prepare(placement);
    }
    // The callback waits in finishedCallback until HandleFinish sends the result, which also
    // happens after a failed show.
    void Show(ResultCallback resultCallback, const std::string& placement) override {
        AdLog::Info("[{0}:{1}] Received Show with callback", Base::Advertisements, this->ClassName());
        this->finishedCallback.push_back(std::move(resultCallback));
        Show(placement);
    }
    void Prepare(PrepareCallback prepareCallback) override { Prepare(std::move(prepareCallback), DefaultPlacement); }
    void Show(ResultCallback resultCallback) override { Show(std::move(resultCallback), DefaultPlacement); }
    bool IsReady() const override {
        if (this->currentProvider) return this->currentProvider->IsReady();
        AdLog::Info("[{0}] isReady returning false, as there is no provider (Selector not called? Or Prepare() not called "
                    "with auto prepare off, or no providers)",
                    this->ClassName());
        return false;
    }
    // The routine runs on by itself and the caller gets no task; progress is seen through the
    // events and callbacks.
    void Prepare(const std::string& placement) override { PrepareRoutine(placement).Forget(); }
    void Show(const std::string& placement) override { ShowRoutine(placement).Forget(); }
    void Prepare() override { Prepare(std::string(DefaultPlacement)); }
    void Show() override { Show(std::string(DefaultPlacement)); }

    // Logs every state the handler receives.
    bool logStateEvents = false;
    IntervalRange retryDelayIntervalRange{100, 240000};
    // The wait before the next retry in ms. DelayedPrepareCall doubles it and a Ready state sets
    // it back to x.
    std::int32_t retryDelayInterval = 100;

protected:
    void StateChangedHandler(AdState newState) override;
    void HandleFinish(const std::shared_ptr<T>& result);
    Engine::Task<void> DelayedPrepareCall(std::string placement);

    Engine::SyncEvent<> ready;
    Engine::SyncEvent<> prepareFailed;
    Engine::SyncEvent<> showing;
    Engine::SyncEvent<> showFailed;
    Engine::SyncEvent<> clicked;
    Engine::SyncEvent<const std::shared_ptr<T>&> finished;
    Engine::SyncEvent<> preparing;
    // Work deferred until the running show has finished.
    std::vector<std::function<void()>> executeOnFinished;

private:
    Engine::Task<void> PrepareRoutine(std::string placement);
    Engine::Task<void> ShowRoutine(std::string placement);
    Engine::Task<void> ShowAsync(std::string placement);
    Engine::Task<void> RunDelayedExecutions();
    // Callbacks are answered before the ready event is raised, so a handler that calls Show from
    // the event runs after them.
    void ReadyHandling() {
        this->SendPrepareCallback(true);
        ready.Invoke();
    }
    // Asked before each automatic prepare, after a failure as well as after a finished show.
    bool MayRetry() const { return this->prepareOnFinished && !this->CancellationRequested(); }
};

template <class T>
Engine::Task<void> AdUnitController<T>::PrepareRoutine(std::string placement) {
    auto self = this->weak_from_this().lock();
    if (this->isCurrentlyShowing) {
        AdLog::Info("[{0}:{1}:Prepare] Prepare was called while showing, is not allowed", Base::Advertisements,
                    this->ClassName());
        co_return;
    }
    // Set even when a prepare is already running, so a later automatic prepare uses the placement
    // asked for last.
    this->currentPlacement = placement;
    if (this->prepareTask.Valid() && !this->prepareTask.IsCompleted()) {
        AdLog::Info("[{0}:{1}:Prepare] Prepare() was already running, doing nothing", Base::Advertisements,
                    this->ClassName());
        co_return;
    }
    // Stored before the wait, so that a second Prepare or a Show finds the running task and starts
    // no other.
    Engine::Task<void> run = this->PrepareInternal(std::move(placement), false);
    this->prepareTask = run;
    try {
        co_await run;
    } catch (const std::exception& error) {
        // Nobody awaits this routine, so the failure is logged here.
        AdLog::Error("[{0}:{1}]: Exception while preparing:{2}. Stack:{3}", Base::Advertisements, this->ClassName(),
                     error.what(), "");
    }
}

template <class T>
Engine::Task<void> AdUnitController<T>::ShowRoutine(std::string placement) {
    auto self = this->weak_from_this().lock();
    this->currentPlacement = placement;
    if (this->showTask.Valid() && !this->showTask.IsCompleted()) {
        // The running show stands for this request too: one ad.
        Engine::Task<void> running = this->showTask;
        while (!running.IsCompleted()) co_await Engine::Yield();
        co_return;
    }
    // This task covers the prepare and the call to ShowInternal, not the time the ad is on screen;
    // that time is marked by isCurrentlyShowing.
    Engine::Task<void> show = ShowAsync(std::move(placement));
    this->showTask = show;
    co_await show;
}

template <class T>
Engine::Task<void> AdUnitController<T>::ShowAsync(std::string placement) {
    auto self = this->weak_from_this().lock();
    // No prepare is running, so one is started for this show. If it throws, the error is logged
    // and ShowInternal is called all the same.
    if (!this->prepareTask.Valid() || this->prepareTask.IsCompleted()) {
        Engine::Task<void> run = this->PrepareInternal(placement, true);
        this->prepareTask = run;
        try {
            co_await run;
        } catch (const std::exception& error) {
            AdLog::Error("[{0}:{1}:{2}]: Exception while preparing {3}.", Base::Advertisements, this->ClassName(), "Show",
                         error.what());
        }
    } else {
        // A running prepare is waited for instead of starting a second one. It is polled and not
        // awaited, so its exception does not surface here; PrepareRoutine logs it.
        Engine::Task<void> running = this->prepareTask;
        while (!running.IsCompleted()) co_await Engine::Yield();
    }
    this->ShowInternal(placement);
}

template <class T>
void AdUnitController<T>::StateChangedHandler(AdState newState) {
    if (logStateEvents)
        AdLog::Info("[{0}:{1}] Received controller state: {2}.", Base::Advertisements, this->ClassName(), ToString(newState));
    switch (newState) {
        case AdState::Preparing:
            // A prepare that runs behind a visible ad is not announced.
            if (!this->isCurrentlyShowing) preparing.Invoke();
            break;
        case AdState::PrepareFailed:
            // The event and the callbacks come before the retry, so listeners hear of the failure
            // before a new attempt starts. Without providers a retry could not succeed and none is
            // made.
            prepareFailed.Invoke();
            this->SendPrepareCallback(false);
            if (MayRetry() && !this->providers.empty()) DelayedPrepareCall(this->currentPlacement).Forget();
            break;
        case AdState::Ready:
            retryDelayInterval = retryDelayIntervalRange.x;
            // A Ready during a show is held back until the show has finished, so listeners are not
            // told of the next ad while one is on screen.
            if (this->isCurrentlyShowing) executeOnFinished.push_back([this] { ReadyHandling(); });
            else ReadyHandling();
            break;
        case AdState::Showing:
            // Set before the event, so a handler that calls Prepare from it is already turned away
            // by PrepareRoutine.
            this->isCurrentlyShowing = true;
            showing.Invoke();
            break;
        case AdState::ShowFailed: {
            this->isCurrentlyShowing = false;
            showFailed.Invoke();
            std::shared_ptr<T> result = this->currentProvider ? this->currentProvider->CurrentResult() : nullptr;
            if (result) {
                // A failed show still delivers a result, so it is marked as unsuccessful before
                // HandleFinish passes it on.
                result->SetWasSuccess(false);
                result->SetErrorDescription(result->ErrorDescription() + " [ShowFailed]");
            }
            HandleFinish(result);
            break;
        }
        case AdState::Clicked:
            clicked.Invoke();
            break;
        case AdState::Finished:
            HandleFinish(this->currentProvider ? this->currentProvider->CurrentResult() : nullptr);
            break;
        default:
            break;
    }
}

// Ends a show in a fixed order: the selector learns the result, then the finished event, the
// result callbacks and the Finished state follow, and last the deferred work. With no current
// provider only the showing flag is cleared, so a second finish for the same show sends nothing.
template <class T>
void AdUnitController<T>::HandleFinish(const std::shared_ptr<T>& result) {
    const char* operation = "HandleFinish";
    this->isCurrentlyShowing = false;
    if (!this->currentProvider) {
        AdLog::Info("[{0}:{1}:{2}] Current provider is null", Base::Advertisements, this->ClassName(), operation);
        return;
    }
    // A copy of the pointer, which keeps the provider alive after SetCurrentProvider(nullptr)
    // below.
    const ProviderPtr provider = this->currentProvider;
    if (result) result->SetProviderType(AdTypeNames::Registered(typeid(*provider)));
    else AdLog::Error("[{0}:{1}:{2}] Finished called with null result", Base::Advertisements, this->ClassName(), operation);
    AdLog::Info("[{0}:{1}] Finished state reached  ({2}), result :{3}", Base::Advertisements, this->ClassName(),
                AdTypeNames::ClassNameOf(*provider), result ? result->ToString() : std::string("null"));
    // One show, one finish: later states of this provider no longer reach the controller.
    this->UnsubscribeFrom(provider);
    // Cleared before listeners are told, so IsReady does not report on the used provider when they
    // ask.
    this->SetCurrentProvider(nullptr);
    if (this->currentSelector) this->currentSelector->OnFinished(result);
    finished.Invoke(result);
    this->SendResultCallback(result);
    this->stateChanged.Invoke(AdState::Finished);
    RunDelayedExecutions().Forget();
}

template <class T>
Engine::Task<void> AdUnitController<T>::RunDelayedExecutions() {
    auto self = this->weak_from_this().lock();
    try {
        // Gives control back first, so HandleFinish and its caller complete before the deferred
        // steps run.
        co_await Engine::Yield();
        // Takes the whole list out, so a step that defers new work adds to a fresh list and does
        // not disturb the loop.
        std::vector<std::function<void()>> work = std::exchange(executeOnFinished, {});
        for (auto& step : work) step();
        co_await Engine::Yield();
        // Prepares the next ad after the show, with the same delay as a retry.
        if (MayRetry()) DelayedPrepareCall(this->currentPlacement).Forget();
    } catch (const std::exception& error) {
        AdLog::Error("[{0}:{1}:{2}] Exception while executing delayed events {3}", Base::Advertisements, this->ClassName(),
                     "RunDelayedExecutions", error.what());
    }
}

template <class T>
Engine::Task<void> AdUnitController<T>::DelayedPrepareCall(std::string placement) {
    auto self = this->weak_from_this().lock();
    // Copied before the wait, because a Ready in the meantime may reset the interval and the log
    // should name the time really waited.
    const std::int32_t waited = retryDelayInterval;
    co_await Engine::Delay(waited);
    AdLog::Info("[{0}:{1}] Retrying prepare after {2} ms.", Base::Advertisements, this->ClassName(), waited);
    // Doubles for the next attempt as long as the limit allows. From 100 the waits are 100, 200,
    // 400 and so on up to 204800; the next step, 409600, exceeds 240000, so the delay stays at
    // 204800 until a Ready resets it.
    if (retryDelayInterval * 2 <= retryDelayIntervalRange.y) retryDelayInterval *= 2;
    // If a show or another prepare is running by now, PrepareRoutine drops this call, so
    // overlapping retries do not pile up.
    Prepare(placement);
}

}  // namespace Lumora::Advertisements
