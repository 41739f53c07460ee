/*
 * Holds the flow that the ad formats share, leaving the SDK calls to the derived classes.
 * Initialize copies the ad-unit ids from the configuration, and has to run before the first load,
 * which reads them. Prepare waits for the SDK to start, binds the format's events and then asks
 * for a load; Show prepares if needed, makes a new result and hands over to ShowInternal. From
 * there the derived class's event handlers move the state and fill the result.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/advertisements/StateEventBase.h"
#include "framework/modules/advertisements_interface/AdImpressionInfo.h"
#include "framework/modules/advertisements_interface/AdState.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"
#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"
#include "framework/modules/applovin_max_provider/AlmaxInitializer.h"
#include "framework/modules/applovin_max_provider/MaxSdk.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/sdk/IMaxSdk.h"

namespace Lumora::Advertisements::AppLovinMAX {

// The common part of the mediation providers, one per format: the ad-unit
// ids, prepare and show in ad-state terms, the SDK started once before the
// first load, the format's SDK events bound once, the current result and
// every paid impression handed to the ad service.
template <class T>
class AlMaxProviderBase : public StateEventBase,
                          public virtual IAdUnitProvider<T>,
                          public std::enable_shared_from_this<AlMaxProviderBase<T>> {
public:
    // Goes into each paid impression as the name of the mediation that delivered it.
    static constexpr const char* MediationName = "AlMAX";

    // Made on first request, so an event handler can write to a result even when no Show came
    // before it. Show replaces it with a new one.
    std::shared_ptr<T> CurrentResult() override {
        if (!currentResult) currentResult = CreateResult(currentPlacement);
        return currentResult;
    }

    void Initialize() override {
        auto node = AlmaxConfigNode::Read();
        Ids& ids = SharedIds();
        ids.videoId = node->videoId;
        ids.interstitialId = node->interstitialId;
        ids.bannerId = node->bannerId;
        ids.appOpenId = node->appOpenAdId;
        // Read after the ids are filled, since it refers to the same shared strings. An empty id
        // brings a warning, and initialization still completes.
        const std::string& own = FormatUnitId();
        if (own.empty()) Log::Warning(preamble() + " No ad-unit id configured in AlmaxConfigNode: its loads fail.");
    }

    void Deinitialize() override { UnbindEvents(); }

    void Prepare(const std::string& placement) override {
        Log::InfoFormat("[{0}]: prepare starting (state {1})", ClassName(), Advertisements::ToString(this->state));
        // An empty placement keeps the one used before.
        if (!placement.empty()) currentPlacement = placement;
        // A loaded ad is kept: the state stays as it is and no second load is requested. In this
        // way Show can call Prepare in a state such as Finished and still use an ad that is ready.
        if (this->IsReady()) {
            Log::InfoFormat("{0}: Prepare not starting (already in state {1})", preamble(), Advertisements::ToString(this->state));
            return;
        }
        SetState(AdState::Preparing);
        Log::InfoFormat("{0}: prepare starting", preamble());
        // Owned providers are reached only while alive; an unowned one is the caller's to keep.
        std::weak_ptr<AlMaxProviderBase> weak = this->weak_from_this();
        // An empty weak pointer has two meanings: the provider was never held by a shared_ptr, or
        // it has since been destroyed. Noting the ownership now lets the callback tell them apart,
        // and use the raw pointer just in the first case.
        const bool owned = !weak.expired();
        AlMaxProviderBase* raw = this;
        // The callback may run at once or much later, when the SDK has started. The locked pointer
        // keeps an owned provider alive until the callback returns.
        AlmaxInitializer::EnsureInitialization([weak, owned, raw] {
            std::shared_ptr<AlMaxProviderBase> alive = weak.lock();
            AlMaxProviderBase* self = owned ? alive.get() : raw;
            if (self == nullptr) return;
            // Bound before the load, so that its events find their handlers. The flag prevents a
            // second binding, which would handle each event twice, for instance when Prepare is
            // called again or the initializer repeats its starting callback.
            if (!self->eventBindingComplete) {
                self->BindEvents();
                self->eventBindingComplete = true;
            }
            self->PrepareInternal();
        });
    }

    void Show(const std::string& placement) override {
        Log::InfoFormat("{0}: {1} show starting (state {2})", preamble(), "Show", Advertisements::ToString(this->state));
        if (!placement.empty()) currentPlacement = placement;
        // Comes before WillShow is set, because Prepare may set Preparing and would overwrite it.
        if (this->state != AdState::Ready) Prepare(currentPlacement);
        // The new result must exist before ShowInternal, as the banner marks success on it during
        // that call.
        currentResult = CreateResult(currentPlacement);
        SetState(AdState::WillShow);
        ShowInternal();
    }

    // The revenue named by the latest loaded event, 0.0 before the first one.
    double ExpectedRevenue() const override { return expectedRevenue; }

    // The texts that describe the SDK's records in log lines.
    static std::string ExpandAdInfo(const Platform::MaxAdInfo* adInfo) {
        // The event handlers pass their pointers on untested, so null is answered here with a
        // text.
        if (adInfo == nullptr) return "Null adInfo";
        return "adUnitId " + adInfo->AdUnitIdentifier + " networkName " + adInfo->NetworkName +
               Engine::TextFormat::FormatComposite(" creativeIdentifier {0} placement {1} revenue {2}",
                                                   adInfo->CreativeIdentifier, adInfo->Placement, adInfo->Revenue);
    }
    static std::string ExpandErrorInfo(const Platform::MaxErrorInfo* errorInfo) {
        if (errorInfo == nullptr) return "Null error info";
        return Engine::TextFormat::FormatComposite(
            "Code={0} Message={1} AdLoadFailureInfo={2} MediatedNetworkErrorMessage= {3} errorInfo.ToString(){4}",
            errorInfo->Code, errorInfo->Message, errorInfo->AdLoadFailureInfo, errorInfo->MediatedNetworkErrorMessage,
            errorInfo->ToString());
    }

    // The SDK's revenue-paid handler: the record's own unit id, not the argument.
    void OnImpressionSuccessEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
        (void)adUnitId;
        // Without a record there is no revenue to report, so nothing is sent.
        if (adInfo == nullptr) return;
        auto impression = std::make_shared<AdImpressionInfo>(MediationName, adInfo->Placement, adInfo->Revenue,
                                                             adInfo->NetworkName, adInfo->AdFormat,
                                                             adInfo->AdUnitIdentifier);
        // With no ad service registered the impression is dropped.
        if (auto service = Core::GetService<IAdvertisementsService>())
            service->AdImpression().Invoke(std::shared_ptr<IAdImpressionInfo>(std::move(impression)));
    }

    const std::string& CurrentPlacement() const { return currentPlacement; }
    bool EventBindingComplete() const { return eventBindingComplete; }

    // The ad-unit ids of the set-up (one set per format).
    static const std::string& videoId() { return SharedIds().videoId; }
    static const std::string& interstitialId() { return SharedIds().interstitialId; }
    static const std::string& bannerId() { return SharedIds().bannerId; }
    static const std::string& appOpenId() { return SharedIds().appOpenId; }

protected:
    // Makes an empty result for one show of the given placement.
    virtual std::shared_ptr<T> CreateResult(const std::string& placement) = 0;
    // Requests the load. It may run more than once for a single Prepare, because the initializer
    // can repeat the callback that started it.
    virtual void PrepareInternal() = 0;
    // Called in state WillShow with a new result in place; the implementation or its events must
    // move the state on.
    virtual void ShowInternal() = 0;
    virtual std::string preamble() const { return "[AlMaxProviderBase]"; }
    virtual void BindEvents() = 0;
    virtual void UnbindEvents() = 0;
    // The id this format loads (for the configuration warning).
    virtual const std::string& FormatUnitId() const = 0;

    // May be null, so callers test the pointer or establish readiness first.
    static Platform::IMaxSdk* Sdk() { return MaxSdk::Current(); }
    static bool SdkInitialized() { return MaxSdk::IsInitialized(); }
    std::string ClassName() const { return AdTypeNames::ClassNameOf(*this); }
    void SetExpectedRevenue(double value) { expectedRevenue = value; }

    // The subscriptions BindEvents makes; they end with UnbindEvents or the provider.
    std::vector<Engine::Subscription> bindings;

    std::string currentPlacement;
    // Set by the first Prepare callback that gets through, not by Initialize.
    bool eventBindingComplete = false;
    std::shared_ptr<T> currentResult;

private:
    // Nested in the template, so each result type T has an Ids type of its own. That is why every
    // provider fills its own set instead of relying on another's.
    struct Ids {
        std::string videoId;
        std::string interstitialId;
        std::string bannerId;
        std::string appOpenId;
    };
    static Ids& SharedIds() { return Core::SetUpShared<Ids>(); }

    double expectedRevenue = 0.0;
};

}  // namespace Lumora::Advertisements::AppLovinMAX
