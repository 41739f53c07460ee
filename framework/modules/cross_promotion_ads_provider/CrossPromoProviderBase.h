/*
 * Carries one ad format from preparation to its end and reports the steps as states and a result.
 * Prepare takes an ad at once if one is available, or else starts a cancellable wait that polls
 * the service; both paths fetch through GetAndSubscribe, which holds one ad and listens to its
 * four events. Show fetches again for its placement, starts a fresh result and shows the ad, after
 * which the event handlers fill the result and set the state. A shared pointer must own the object
 * for a running wait to keep it alive.
 */
#pragma once
#include <exception>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements/StateEventBase.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderShared.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::CrossPromoProvider {

// One format of the publisher's own campaigns as an ad-layer provider: the
// ads come from the cross-promotion service, their events become the
// provider's states and result. Main thread.
template <class T>
class CrossPromoProviderBase : public StateEventBase,
                               public virtual IAdUnitProvider<T>,
                               public virtual ICrossPromoProvider,
                               public std::enable_shared_from_this<CrossPromoProviderBase<T>> {
public:
    CrossPromoProviderBase() = default;
    CrossPromoProviderBase(const CrossPromoProviderBase&) = delete;
    CrossPromoProviderBase& operator=(const CrossPromoProviderBase&) = delete;
    // The ad's events are registered with this object's raw address, so they must be removed
    // before it dies.
    ~CrossPromoProviderBase() override { Unsubscribe(); }

    // Made on first use after a reset, so an event handler can write to the result without
    // checking that one exists.
    std::shared_ptr<T> CurrentResult() override {
        if (!currentResult) {
            Log::InfoFormat("[{0}] Creating result", LogPrefix());
            currentResult = CreateResult(currentPlacement);
        }
        return currentResult;
    }
    void Initialize() override {}
    void Deinitialize() override {}
    void Prepare(const std::string& placement) override;
    bool IsReady() const override {
        auto service = Service();
        if (!service) {
            Log::Error("[Advertisements:CrossPromoProvider] No Cross-Promotion service found.");
            return false;
        }
        return service->IsAdAvailable(AdUnit());
    }
    double ExpectedRevenue() const override { return 0.0; }
    // Accepted and dropped: the cross-promotion ads take no extra tracking parameter here.
    void AddTrackingParameter(const std::string&, const std::string&) override {}
    void Show(const std::string& placement) override;

    // The ad held and listened to; null when none.
    const std::shared_ptr<CrossPromo::IAd>& CurrentAd() const { return currentAd; }
    bool IsWaiting() const { return waitTask.Valid() && !waitTask.IsCompleted(); }

    // Pause between two availability checks of a wait, in the unit Engine::Delay takes.
    std::int32_t retryDelay = 500;

protected:
    virtual CrossPromo::AdUnit AdUnit() const = 0;
    virtual std::shared_ptr<T> CreateResult(const std::string& placement) = 0;
    virtual void OnHiddenHandler();
    virtual void OnAdShownHandler();

    static std::shared_ptr<CrossPromo::CrossPromoService> Service() {
        return ::Core::GetService<CrossPromo::CrossPromoService>();
    }
    // Worked out once: each prepare names the provider in its lines.
    const std::string& LogPrefix() const { return className_.Of(*this); }
    // Unsubscribes from the held ad, asks the service for the current placement's ad and listens to it.
    void GetAndSubscribe();
    void Unsubscribe();

    std::shared_ptr<CrossPromo::IAd> currentAd;
    std::shared_ptr<T> currentResult;
    Engine::Task<void> waitTask;
    std::string currentPlacement;
    std::shared_ptr<Engine::CancellationTokenSource> token;

private:
    void OnFailedToShowHandler();
    void OnClickedHandler();
    void OnHiddenEvent() { OnHiddenHandler(); }
    void OnShownEvent() { OnAdShownHandler(); }
    void SubscribeCancellation();
    Engine::Task<void> StartWait(std::shared_ptr<Engine::CancellationTokenSource> source);
    Engine::Task<void> WaitForAdReady(std::shared_ptr<Engine::CancellationTokenSource> source);

    // The ad whose events are registered, kept apart from currentAd so that Unsubscribe still
    // reaches it after currentAd has changed; null when nothing is registered.
    std::shared_ptr<CrossPromo::IAd> subscribedAd;
    CachedClassName className_;
    Engine::Subscription deinitialized;
    Engine::Subscription applicationQuit;
};

template <class T>
void CrossPromoProviderBase<T>::Prepare(const std::string& placement) {
    const std::string& name = LogPrefix();
    auto service = Service();
    if (!service) {
        Log::Error("[" + name + ":Prepare] No cross promo service sound, aborting");
        return;
    }
    auto& started = CrossPromoProviderShared::Current().downloadStarted;
    // Keyed by the result type, so the formats are counted separately while providers of one
    // format share an entry.
    const std::type_index format(typeid(T));
    if (!started.contains(format)) {
        Log::Info("[" + name + ":Prepare] Asking the service to prepare its queues.");
        // Spent only once the service has taken the request (or had already run it).
        if (service->PrepareQueues() || service->AreQueuesPrepared()) started.insert(format);
    }
    if (state == AdState::PreInitialization) SetState(AdState::Preparing);
    AdLog::Info("[{0}:Prepare] placement : {1}", name, placement);
    if (!currentPlacement.empty() && currentPlacement != placement)
        AdLog::Info("[{0}:{1}] CrossPromo Placement changed", name, "Prepare");
    currentPlacement = placement;
    // Availability is asked for the unit but the ad for a placement, so the fetch can still come
    // back empty; the state is then PrepareFailed.
    if (IsReady()) {
        GetAndSubscribe();
        SetState(currentAd ? AdState::Ready : AdState::PrepareFailed);
        return;
    }
    // A source cancelled by a framework shutdown or a quit is replaced, so a restarted framework gets ready again.
    if (!token || token->IsCancellationRequested()) {
        token = std::make_shared<Engine::CancellationTokenSource>();
        SubscribeCancellation();
    }
    // One wait at a time. currentPlacement already holds the new placement and the running wait
    // reads it only at its end, so a placement changed meanwhile is the one fetched.
    if (IsWaiting()) {
        Log::Info("[" + name + ":" + name + ":Prepare] Wait for Ad task was not null (still waiting).");
        return;
    }
    StartWait(token).Forget();
}

template <class T>
void CrossPromoProviderBase<T>::SubscribeCancellation() {
    // The callbacks hold the source weakly, so a registration does not keep it alive after the
    // provider and its wait have dropped it.
    std::weak_ptr<Engine::CancellationTokenSource> source = token;
    auto cancel = [source] {
        if (auto alive = source.lock()) alive->Cancel();
    };
    deinitialized = ::Core::Deinitialized().Subscribe(cancel);
    // Reset first, so that without an engine host no quit registration for the former source is
    // left.
    applicationQuit.Reset();
    if (auto host = ::Core::GetService<Host::IEngineHostService>()) applicationQuit = host->ApplicationQuit().Subscribe(cancel);
}

template <class T>
Engine::Task<void> CrossPromoProviderBase<T>::StartWait(std::shared_ptr<Engine::CancellationTokenSource> source) {
    // Holds the provider for as long as this coroutine runs, because WaitForAdReady uses its
    // members after each pause.
    auto keep = this->weak_from_this().lock();
    const std::string name = LogPrefix();
    Log::Info("[" + name + ":" + name + ":StartWaitTask] Starting task.");
    Engine::Task<void> wait = WaitForAdReady(std::move(source));
    // Stored before the await, so a Prepare that comes during the wait sees IsWaiting true and
    // starts no second one.
    waitTask = wait;
    try {
        co_await wait;
    } catch (const std::exception& error) {
        AdLog::Error("[{0}:{1}] exception: {2}", name, "StartWaitTask", error.what());
    }
    waitTask = {};
}

template <class T>
Engine::Task<void> CrossPromoProviderBase<T>::WaitForAdReady(std::shared_ptr<Engine::CancellationTokenSource> source) {
    const std::string name = LogPrefix();
    // The framework may still be starting; a shutdown meanwhile ends the wait.
    while (!::Core::IsInitialized() && !source->IsCancellationRequested()) co_await Engine::Delay(20);
    if (!source->IsCancellationRequested()) {
        AdLog::Info("[{0}:{1}] Starting wait for ad, state is {2}, isReady={3}", name, "WaitForAdReady",
                    ToString(state), IsReady());
        SetState(AdState::Preparing);
        int pass = 0;
        // Unlike IsReady, this throws when the service is gone, so the polling ends in StartWait's
        // catch instead of going on with an error logged at each pass.
        auto available = [this] {
            auto service = Service();
            if (!service) throw std::runtime_error("No Cross-Promotion service found.");
            return service->IsAdAvailable(AdUnit());
        };
        // The pause does not know the source, so a cancellation is noticed only when the pause
        // ends. With the default delay of 500, checks fall at about 0, 500 and 1000: an ad that
        // becomes available at 600 is found at 1000.
        while (!source->IsCancellationRequested() && !available()) {
            ++pass;
            if (pass == 2 || pass == 4) Log::Info("[" + name + ":WaitForAdReady] Waiting for ad.");
            co_await Engine::Delay(retryDelay);
        }
    }
    // Tested again because either loop may have ended by cancellation; no ad is fetched then and
    // the state is left as it is.
    if (source->IsCancellationRequested()) {
        Log::Info("[" + name + ":WaitForAdReady] Cancellation requested");
        co_return;
    }
    GetAndSubscribe();
    if (currentAd) {
        AdLog::Info("[{0}:{1}] WaitForAdReady completed, ad is ready. isReady= {2}", name, "WaitForAdReady", IsReady());
        SetState(AdState::Ready);
    } else {
        SetState(AdState::PrepareFailed);
    }
}

template <class T>
void CrossPromoProviderBase<T>::Unsubscribe() {
    if (!subscribedAd) return;
    // Each Remove must name the same object and method as its Add in GetAndSubscribe, or the ad
    // would go on calling this provider.
    subscribedAd->Shown().Remove(this, &CrossPromoProviderBase::OnShownEvent);
    subscribedAd->ShowFailed().Remove(this, &CrossPromoProviderBase::OnFailedToShowHandler);
    subscribedAd->Clicked().Remove(this, &CrossPromoProviderBase::OnClickedHandler);
    subscribedAd->Hidden().Remove(this, &CrossPromoProviderBase::OnHiddenEvent);
    subscribedAd.reset();
}

template <class T>
void CrossPromoProviderBase<T>::GetAndSubscribe() {
    // Comes first so that being given the same ad twice does not register each handler twice.
    Unsubscribe();
    auto service = Service();
    currentAd = service ? service->GetAd(AdUnit(), currentPlacement) : nullptr;
    Log::InfoFormat("[{0}] Getting and subscribing ad. New ad exists ? {1}", LogPrefix(), currentAd != nullptr);
    if (!currentAd) return;
    subscribedAd = currentAd;
    currentAd->Shown().Add(this, &CrossPromoProviderBase::OnShownEvent);
    currentAd->ShowFailed().Add(this, &CrossPromoProviderBase::OnFailedToShowHandler);
    currentAd->Clicked().Add(this, &CrossPromoProviderBase::OnClickedHandler);
    currentAd->Hidden().Add(this, &CrossPromoProviderBase::OnHiddenEvent);
}

template <class T>
void CrossPromoProviderBase<T>::Show(const std::string& placement) {
    const std::string name = LogPrefix();
    if (!currentPlacement.empty() && currentPlacement != placement)
        AdLog::Info("[{0}:{1}] CrossPromo Placement changed : was {2} new {3}", name, "Show", currentPlacement, placement);
    currentPlacement = placement;
    AdLog::Info("[{0}:{1}] CrossPromo showing ad", name, "Show");
    // Dropped so that the flags of an earlier show don't carry over; the next CurrentResult call
    // makes a new one for the placement just stored.
    currentResult.reset();
    // Fetched again even after a Prepare: the ad held until now gives way to what the service
    // returns for this placement.
    GetAndSubscribe();
    if (!placement.empty()) CurrentResult()->SetPlacement(placement);
    if (currentAd) {
        // Set before the call, so a shown or failed event raised inside the ad's Show still comes
        // after WillShow.
        SetState(AdState::WillShow);
        currentAd->Show();
    } else {
        Log::Error("[" + name + ":" + name + ":Show] No ad to show");
        SetState(AdState::ShowFailed);
    }
}

template <class T>
void CrossPromoProviderBase<T>::OnAdShownHandler() {
    CurrentResult()->SetWasSuccess(true);
    const std::string name = LogPrefix();
    Log::Info("[" + name + ":" + name + ":OnAdShownHandler] ");
    SetState(AdState::Showing);
}

template <class T>
void CrossPromoProviderBase<T>::OnClickedHandler() {
    CurrentResult()->SetWasClicked(true);
    SetState(AdState::Clicked);
}

template <class T>
void CrossPromoProviderBase<T>::OnHiddenHandler() {
    // A hide counts as a success even if no shown event came before it. The result is kept, so it
    // can be read until the next Show.
    CurrentResult()->SetWasSuccess(true);
    // The old ad is let go before the state is set: a listener that prepares again on Finished may
    // fetch a new ad, which a later reset would throw away.
    Unsubscribe();
    currentAd.reset();
    SetState(AdState::Finished);
}

template <class T>
void CrossPromoProviderBase<T>::OnFailedToShowHandler() {
    const std::string name = LogPrefix();
    Log::Info("[" + name + ":" + name + ":OnFailedToShowHandler] ");
    auto result = CurrentResult();
    result->SetWasSuccess(false);
    result->SetErrorDescription("[" + name + "] Failed to show Ad");
    Unsubscribe();
    // The controller reads the result inside this state's handling: it is dropped only afterwards.
    SetState(AdState::ShowFailed);
    currentResult.reset();
}

}  // namespace Lumora::Advertisements::CrossPromoProvider
