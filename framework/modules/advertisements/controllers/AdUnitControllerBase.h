/*
 * Turns a selector and a set of discovered providers into one current provider that can be
 * prepared and shown. Initialize builds the provider list and may start a preparation;
 * PrepareInternal asks the selector for a provider, subscribes to it and brings it to readiness;
 * ShowInternal then shows whatever is current. State reports, whether raised by the provider or by
 * PrepareInternal itself, meet in StateChangedHandler, which the derived class supplies.
 * Preparations share one cancellation source, so starting a new one or de-initialising silences
 * the one before. Initialize has to run before a preparation, since an empty provider list ends in
 * PrepareFailed.
 */
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements/AdvertisementsExtensions.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IAdUnitController.h"
#include "framework/modules/advertisements_interface/IDummyProvider.h"
#include "framework/modules/advertisements_interface/ISelector.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

// The generic base of every ad-unit controller: the format's providers, its
// selector, the provider in use, the running preparation and the one-shot
// callbacks. Main thread only, but for subscribing to the events.
template <class T>
class AdUnitControllerBase : public virtual IAdUnitController<T>,
                             public std::enable_shared_from_this<AdUnitControllerBase<T>> {
public:
    using ProviderPtr = std::shared_ptr<IAdUnitProvider<T>>;
    using PrepareCallback = typename IAdUnitController<T>::PrepareCallback;
    using ResultCallback = typename IAdUnitController<T>::ResultCallback;
    static constexpr const char* Advertisements = "Advertisements";

    AdUnitControllerBase() = default;
    AdUnitControllerBase(const AdUnitControllerBase&) = delete;
    AdUnitControllerBase& operator=(const AdUnitControllerBase&) = delete;
    // The subscription holds a raw pointer to this controller, while the provider is shared and
    // may live longer. Without the removal, a later state change would call into a destroyed
    // object.
    ~AdUnitControllerBase() override {
        if (currentProvider) currentProvider->StateChanged().Remove(this, &AdUnitControllerBase::OnProviderStateChanged);
    }

    Engine::SyncEvent<>& WillShow() override { return willShow; }
    const std::vector<ProviderPtr>& Providers() const override { return providers; }
    Engine::Event<bool>& AvailabilityChanged() override { return availabilityChanged; }
    ProviderPtr CurrentProvider() const override { return currentProvider; }
    Engine::Event<AdState>& StateChanged() override { return stateChanged; }
    // Answers Default while no provider has been chosen, which is why the very first preparation
    // passes the state check in PrepareInternal and reports Preparing.
    AdState State() const override { return currentProvider ? currentProvider->State() : AdState::Default; }

    void Initialize() override;
    void Deinitialize() override;

    // The set-up's node, shared by every controller of the format.
    static std::shared_ptr<AdvertisementsConfigNode>& ConfigNode() {
        return Core::SetUpShared<SharedNode>().configNode;
    }

protected:
    // Receives states from two directions: the subscribed provider's own event and direct calls
    // from PrepareInternal. An implementation must cope with hearing the same state twice, for
    // instance Ready from the provider and Ready again when the preparation ends.
    virtual void StateChangedHandler(AdState newState) = 0;
    virtual void ShowInternal(const std::string& placement);

    // Swaps the pointer and nothing else; moving the StateChanged subscription from the old
    // provider to the new one is left to the caller.
    void SetCurrentProvider(ProviderPtr value);
    void SendPrepareCallback(bool result);
    void SendResultCallback(const std::shared_ptr<T>& result);
    Engine::Task<void> PrepareInternal(std::string placement, bool immediate);
    // `providerList` is not used; `delay` first yields to the next turn.
    Engine::Task<void> DelayedPrepare(std::vector<ProviderPtr> providerList, std::string placement, bool delay);

    const std::string& ClassName() const { return className_.Of(*this); }
    void SubscribeTo(const ProviderPtr& provider) {
        provider->StateChanged().Add(this, &AdUnitControllerBase::OnProviderStateChanged);
    }
    void UnsubscribeFrom(const ProviderPtr& provider) {
        provider->StateChanged().Remove(this, &AdUnitControllerBase::OnProviderStateChanged);
    }
    // False as long as no source has been created, so "not cancelled" also covers "nothing was
    // ever started".
    bool CancellationRequested() const { return cancelTokenSource && cancelTokenSource->IsCancellationRequested(); }

    Engine::SyncEvent<> willShow;
    std::vector<ProviderPtr> providers;
    // Written by GetProviders from the format's autoPrepare setting and read by Initialize
    // straight after, so those two must stay in that order.
    bool prepareOnFinished = false;
    std::string currentPlacement;
    std::vector<ResultCallback> finishedCallback;
    // One-shot: the list is emptied by SendPrepareCallback, so a caller that wants the next result
    // has to register again.
    std::vector<PrepareCallback> prepareResultCallback;
    Engine::Task<void> prepareTask;
    Engine::Task<void> showTask;
    std::shared_ptr<Engine::CancellationTokenSource> cancelTokenSource;
    Engine::Event<bool> availabilityChanged;
    bool isCurrentlyShowing = false;
    ProviderPtr currentProvider;
    Engine::Event<AdState> stateChanged;
    std::shared_ptr<ISelector<T>> currentSelector;

private:
    // Nested in the template, so each ad format T gets a distinct type and with it a node separate
    // from the other formats.
    struct SharedNode {
        std::shared_ptr<AdvertisementsConfigNode> configNode;
    };

    void OnProviderStateChanged(AdState newState) { StateChangedHandler(newState); }
    // Keeps at most one uncancelled source in the member. The caller should hold on to the
    // returned pointer: once a newer run replaces the member, that pointer is how the older run
    // still sees that it was cancelled.
    std::shared_ptr<Engine::CancellationTokenSource> ReplaceCancelSource() {
        if (cancelTokenSource) cancelTokenSource->Cancel();
        cancelTokenSource = std::make_shared<Engine::CancellationTokenSource>();
        return cancelTokenSource;
    }
    std::string SelectorName() const {
        return currentSelector ? AdTypeNames::ClassNameOf(*currentSelector) : std::string("null");
    }
    std::vector<ProviderPtr> GetProviders(bool useDummyProviders);
    CachedClassName className_;
};

template <class T>
void AdUnitControllerBase<T>::Initialize() {
    // The old list is dropped before anything else, so a repeated Initialize does not mix earlier
    // provider instances with the new ones.
    providers = {};
    auto service = Core::GetService<AdvertisementsService>();
    currentSelector = service ? service->template GetSelector<T>() : nullptr;
    auto config = Core::Config();
    // Must be filled before GetProviders, which dereferences the node. Without a configuration a
    // default-constructed node stands in, so the later reads need no null check.
    ConfigNode() = config ? config->template GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey)
                          : std::make_shared<AdvertisementsConfigNode>();
    // A missing selector is logged but does not stop the set-up: providers are still created, and
    // a later PrepareInternal turns the null selector into PrepareFailed.
    if (!currentSelector)
        AdLog::Error("[{0}:{1}:{2}] Selector returned from service was null.", Advertisements, ClassName(), "Initialize");
    bool useDummyProviders = false;
    if (const Utility::ReflectionUtility* types = Core::Types()) {
        const Utility::TypeInfo* dummy = types->TypeOf<IDummyProvider>();
        // Dummies need both an implementing type and the config flag. With the flag on but no type
        // inheriting IDummyProvider the result is false, and with two such types and the flag off
        // it is false as well.
        useDummyProviders = dummy != nullptr && !types->GetInheritingTypes(*dummy).empty() &&
                            ConfigNode()->useDummyProvidersOnDevice;
    }
    providers = GetProviders(useDummyProviders);
    if (prepareOnFinished) {
        // Kept as the running preparation: a Prepare in the next turns refuses, a Show waits for it.
        prepareTask = DelayedPrepare(providers, "initialPlacement", true);
        prepareTask.Forget();
    }
}

// Finds the registered types that implement this format's provider interface, creates and
// initialises one instance of each, and returns those that worked. A type that cannot be created
// or cast is logged and skipped, so one bad provider does not cost the others.
template <class T>
std::vector<typename AdUnitControllerBase<T>::ProviderPtr> AdUnitControllerBase<T>::GetProviders(bool useDummyProviders) {
    std::vector<ProviderPtr> list;
    const Utility::ReflectionUtility* types = Core::Types();
    const Utility::TypeInfo* providerType = types != nullptr ? types->TypeOf<IAdUnitProvider<T>>() : nullptr;
    const Utility::TypeInfo* resultType = types != nullptr ? types->TypeOf<T>() : nullptr;
    // Set before the early return below, so the flag is refreshed even when no provider type is
    // known. If T itself has no type information, there is no setting to look up and preparing
    // automatically is the default.
    prepareOnFinished = resultType == nullptr || ConfigNode()->GetConfigForAdUnit(*resultType).autoPrepare;
    if (providerType == nullptr) return list;
    const Utility::TypeInfo* dummy = types->TypeOf<IDummyProvider>();
    for (const Utility::TypeInfo* type : types->GetInheritingTypes(*providerType)) {
        // When IDummyProvider has no type information there is nothing to compare with, so no type
        // is filtered out.
        if (!useDummyProviders && dummy != nullptr && Utility::ReflectionUtility::InheritsOrImplements(*type, *dummy))
            continue;
        std::shared_ptr<void> object = types->CreateInstance(type);
        // The instance comes back as an untyped pointer to the concrete object. With multiple or
        // virtual inheritance the interface may sit at another address, so the pointer has to go
        // through the reflection cast; a plain static_cast from void would not adjust it.
        void* cast = object ? Utility::ReflectionUtility::Cast(object.get(), *type, *providerType) : nullptr;
        if (cast == nullptr) {
            AdLog::Error("[{0}:{1}]: Failed to create instance of {2} (Possibly not implementing IAdsProviderAsync<{3}>).",
                         Advertisements, "AdUnitController", type->fullName, AdTypeNames::SimpleName(*resultType));
            continue;
        }
        // Aliasing constructor: the new pointer shares ownership with the untyped object but
        // points at its interface part, so the object is destroyed through its original owner once
        // the last copy goes.
        ProviderPtr provider(object, static_cast<IAdUnitProvider<T>*>(cast));
        provider->Initialize();
        list.push_back(std::move(provider));
    }
    return list;
}

// After the cancel, a suspended preparation that resumes finds its source cancelled and returns
// without reporting a state. The automatic-prepare flag is cleared here and worked out afresh by
// the next Initialize.
template <class T>
void AdUnitControllerBase<T>::Deinitialize() {
    for (const ProviderPtr& provider : providers) provider->Deinitialize();
    providers = {};
    if (cancelTokenSource) cancelTokenSource->Cancel();
    prepareOnFinished = false;
}

template <class T>
void AdUnitControllerBase<T>::SetCurrentProvider(ProviderPtr value) {
    auto node = ConfigNode();
    // The node is null until Initialize has run, hence the check. The comparison has to come
    // before the move below, and it keeps a re-selection of the same provider out of the log.
    if (node && node->debugProviderStateChanges && value != currentProvider) {
        Log::Info("[" + ClassName() + "] Changing current provider to " +
                  (value ? AdTypeNames::ClassNameOf(*value) : std::string("null")));
    }
    currentProvider = std::move(value);
}

// Runs the waiting callbacks first and raises availabilityChanged last, so listeners of the event
// hear the result after the one-shot callers did.
template <class T>
void AdUnitControllerBase<T>::SendPrepareCallback(bool result) {
    // Taken out first: a callback may register the next one.
    std::vector<PrepareCallback> callbacks = std::exchange(prepareResultCallback, {});
    for (auto& callback : callbacks)
        if (callback) callback(result);
    availabilityChanged.Invoke(result);
}

template <class T>
void AdUnitControllerBase<T>::SendResultCallback(const std::shared_ptr<T>& result) {
    // Swapped out as in SendPrepareCallback. With two callbacks waiting, the first of which
    // registers a third, this call runs two and the third stays for the next result.
    std::vector<ResultCallback> callbacks = std::exchange(finishedCallback, {});
    for (auto& callback : callbacks)
        if (callback) callback(result);
}

// Runs in two awaited stages, selecting a provider and then preparing it if it is not ready, each
// with its own cancellation source. Failures end in a PrepareFailed report rather than an
// exception to the caller; a cancelled run ends silently.
template <class T>
Engine::Task<void> AdUnitControllerBase<T>::PrepareInternal(std::string placement, bool immediate) {
    // Keeps the controller alive while the coroutine is suspended, since it touches members after
    // each await. Locking the weak pointer yields null instead of throwing when no shared_ptr owns
    // the object.
    auto self = this->weak_from_this().lock();
    const char* operation = "PrepareInternal";
    // Done before the selection so that the old provider cannot feed states into this run, and so
    // that picking the same provider again does not leave two subscriptions.
    if (currentProvider) UnsubscribeFrom(currentProvider);
    if (providers.empty()) {
        AdLog::Info("[{0}:{1}:{2}] No providers were found.", Advertisements, ClassName(), operation);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    std::shared_ptr<Engine::CancellationTokenSource> run;
    ProviderPtr selected;
    std::string failure;
    bool selectorFailed = false;
    try {
        currentPlacement = placement;
        run = ReplaceCancelSource();
        const AdState state = State();
        // Preparing is announced only from a resting state. With no provider, State() is Default
        // and it is reported; with a current provider that is already Ready, it is not.
        if (state == AdState::PreInitialization || state == AdState::Finished || state == AdState::Default)
            StateChangedHandler(AdState::Preparing);
        if (!currentSelector) throw InvalidOperationException("there is no selector");
        selected = co_await currentSelector->SelectProvider(providers, placement, immediate, run->Token());
    } catch (const std::exception& error) {
        // Only noted here and handled after the cancellation check, so a selector that throws
        // because it was cancelled causes neither an error log nor a PrepareFailed report.
        selectorFailed = true;
        failure = error.what();
    }
    // Stopped from outside (de-initialised): nothing of this run is written or reported.
    if (run && run->IsCancellationRequested()) co_return;
    if (selectorFailed) {
        AdLog::Error("[{0}:{1}:{2}] Selector {3} threw an exception {4}.", Advertisements, ClassName(), operation,
                     SelectorName(), failure);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    SetCurrentProvider(selected);
    if (!selected) {
        AdLog::Info("[{0}:{1}:{2}] Selector {3} returned null.", Advertisements, ClassName(), operation, SelectorName());
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    AdLog::Info("[{0}:{1}:{2}] Selector {3} returned {4}, it's state is {5}.", Advertisements, ClassName(), operation,
                SelectorName(), AdTypeNames::ClassNameOf(*selected), ToString(selected->State()));
    // Subscribed before the preparation starts, so states the provider raises while preparing
    // already reach StateChangedHandler.
    SubscribeTo(selected);
    if (!selected->IsReady()) {
        AdLog::Info("[{0}:{1}:{2}] Provider was not ready, trying to prepare async.", Advertisements, ClassName(), operation);
        // A fresh source for the second stage. The selection's source is cancelled by this, which
        // no longer matters as that stage is over; from here on the run watches the new one.
        run = ReplaceCancelSource();
        try {
            co_await AdvertisementsExtensions::PrepareAsync<T>(selected, placement, run->Token());
        } catch (const std::exception& error) {
            AdLog::Error("[{0}:{1}:{2}] Provider {3} threw an exception on prepare {4}. Stack:{5}", Advertisements,
                         ClassName(), operation, AdTypeNames::ClassNameOf(*selected), error.what(), "");
        }
        if (run->IsCancellationRequested()) co_return;
        AdLog::Info("[{0}:{1}:{2}] Finished awaiting prepare, state is {3}, isReady={4}", Advertisements, ClassName(),
                    operation, ToString(selected->State()), selected->IsReady());
    }
    // Readiness is asked of the provider again, whatever the preparation did: one that threw but
    // still reports ready counts as success. With immediate set, success is left unreported here,
    // and the caller goes by the task's completion.
    if (!selected->IsReady()) {
        AdLog::Info("[{0}:{1}:{2} Provider failed to get ready.", Advertisements, ClassName(), operation);
        // A provider that failed has told the controller itself.
        if (selected->State() != AdState::PrepareFailed) StateChangedHandler(AdState::PrepareFailed);
    } else if (!immediate) {
        StateChangedHandler(AdState::Ready);
    }
}

template <class T>
Engine::Task<void> AdUnitControllerBase<T>::DelayedPrepare(std::vector<ProviderPtr>, std::string placement, bool delay) {
    auto self = this->weak_from_this().lock();
    // Pushes the selection and its state reports out of the Initialize call that started this, so
    // Initialize can finish first.
    if (delay) co_await Engine::Yield();
    co_await PrepareInternal(std::move(placement), false);
}

// Shows the provider chosen earlier and does no selecting or preparing itself. Without a provider
// it logs and returns.
template <class T>
void AdUnitControllerBase<T>::ShowInternal(const std::string& placement) {
    const char* operation = "ShowInternal";
    if (!currentProvider) {
        AdLog::Info("[{0}:{1}:{2}] Current provider is null (returned from selector {3}), cannot show.", Advertisements,
                    ClassName(), operation, SelectorName());
        return;
    }
    try {
        AdLog::Info("[{0}:{1}:{2}] Calling Show() using provider '{3}'.", Advertisements, ClassName(), operation,
                    AdTypeNames::ClassNameOf(*currentProvider));
        // Raised before Show so listeners can react ahead of the ad. It sits inside the try, so a
        // throwing listener is logged like a failing provider and Show is then not called.
        willShow.Invoke();
        currentProvider->Show(placement);
    } catch (const std::exception& error) {
        AdLog::Error("[{0}:{1}:{2}] Exception while showing {3}. Stack {4}", Advertisements, ClassName(), operation,
                     error.what(), "");
    }
}

}  // namespace Lumora::Advertisements
