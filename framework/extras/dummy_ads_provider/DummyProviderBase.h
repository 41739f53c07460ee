/*
 * Plays through the life of an ad unit without a real ad network. Initialize fetches the host, the
 * configuration node and the record, and has to come before Prepare and Show, which each start a
 * coroutine on that host. The coroutines set the preparing, ready and failed states, while the
 * display's events set Showing, Clicked and Finished. Subclasses supply the result object and may
 * replace the readiness test and the making of the display, as the banners do.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/time/Routine.h"
#include "engine/time/RoutineWaits.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"
#include "framework/extras/dummy_ads_provider/DummyRewardedAvailability.h"
#include "framework/extras/dummy_ads_provider/IAdDisplayHandler.h"
#include "framework/extras/dummy_ads_provider/IDummyAdProvider.h"
#include "framework/modules/advertisements/StateEventBase.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"
#include "framework/modules/advertisements_interface/IDummyProvider.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::DummyProvider {

// A provider that prepares and shows simulated ads as its configuration says,
// with the state sequence of a real one. Its routines run on the engine host
// in scaled game time and keep the provider alive while they run.
template <class T>
class DummyProviderBase : public StateEventBase,
                          public virtual IDummyAdProvider<T>,
                          public virtual IDummyProvider,
                          public std::enable_shared_from_this<DummyProviderBase<T>> {
public:
    void SetConfiguration(std::shared_ptr<DummyAdConfiguration> config) override { configuration = std::move(config); }
    // Writes into the record itself, so other holders of the same record see the change. Without a
    // record the call does nothing; the two setters below work the same way.
    void SetFailPrepare(bool prepareFail) override {
        if (configuration) configuration->hasAds = !prepareFail;
    }
    void SetShowWillSucceed(bool showSuccess) override {
        if (configuration) configuration->showSuccessfully = showSuccess;
    }
    void SetShowWillFail(bool showFailed) override {
        if (configuration) configuration->showSuccessfully = !showFailed;
    }
    // Resets readiness and state only: the record, the display, the current result and routines
    // already started are left alone.
    void Reset() override {
        isReady = false;
        SetStateProperty(AdState::PreInitialization);
    }
    std::shared_ptr<T> CurrentResult() override { return currentResult; }
    void Deinitialize() override {
        if (adDisplayHandler) adDisplayHandler->Deinitialize();
        // A de-initialised display is gone; the next prepare makes a new one.
        adDisplayHandler = nullptr;
    }
    // Restore gives the simulated rewarded providers ads again, whatever format this provider has.
    // A SetFailPrepare(true) on one of those therefore lasts no longer than the next Prepare.
    void Prepare(const std::string& placement) override {
        Log::InfoFormat("[{0}] Prepare called with placement {1}.", ClassName(), placement);
        StartOnHost(PrepareRoutine());
        DummyRewardedAvailability::Restore();
    }
    // The result is made before the routine starts, so CurrentResult() already belongs to this
    // show when its first state change arrives.
    void Show(const std::string& placement) override {
        Log::InfoFormat("[{0}] Show() called.", ClassName());
        isReady = false;
        currentResult = CreateResult();
        if (currentResult) currentResult->SetPlacement(placement);
        StartOnHost(ShowRoutine(placement));
    }
    double ExpectedRevenue() const override { return configuration ? configuration->expectedRevenue : 0.0; }
    bool IsReady() const override { return isReady; }
    // The order matters: GetAdConfig needs both the node and isCrossPromo to choose the record.
    void Initialize() override {
        host = Core::GetService<Host::IEngineHostService>();
        configNode = AdvertisementsDummyConfigNode::Current();
        // Finds the interface through the concrete class, so it has to run on a finished object;
        // in this base's constructor the derived part would not exist yet.
        isCrossPromo = dynamic_cast<const ICrossPromoProvider*>(this) != nullptr;
        configuration = AdvertisementsDummyConfigNode::GetAdConfig<T>(configNode, isCrossPromo);
        isReady = false;
        SetStateProperty(AdState::PreInitialization);
    }

    const std::shared_ptr<DummyAdConfiguration>& Configuration() const { return configuration; }
    const std::shared_ptr<IAdDisplayHandler>& DisplayHandler() const { return adDisplayHandler; }

protected:
    virtual std::shared_ptr<T> CreateResult() = 0;

    // Makes and wires the display once and then keeps it. With no node, or a node that returns
    // none, the display stays null and ShowRoutine ends in ShowFailed.
    virtual void CheckDisplayHandler() {
        if (adDisplayHandler || !configNode) return;
        adDisplayHandler = configNode->CreateAdShowerInstance(AdTypeNames::ClassName(typeid(T)), isCrossPromo);
        if (!adDisplayHandler) return;
        WireDisplay(*adDisplayHandler);
        adDisplayHandler->SetConfig(configuration);
    }
    // The shown, hidden and clicked handlers on the display's callbacks.
    void WireDisplay(IAdDisplayHandler& display) {
        // Owned providers are reached only while alive; a display may outlive its provider.
        std::weak_ptr<DummyProviderBase> weak = this->weak_from_this();
        // An expired pointer here means that no shared_ptr holds the provider. The callbacks then
        // use the raw pointer, and the provider has to outlive the display.
        const bool owned = !weak.expired();
        DummyProviderBase* raw = this;
        // Binds a member handler to this provider; the locked pointer also keeps the provider
        // alive until the handler returns.
        auto with = [weak, owned, raw](void (DummyProviderBase::*handler)()) {
            return [weak, owned, raw, handler] {
                if (!owned) (raw->*handler)();
                else if (auto alive = weak.lock()) (alive.get()->*handler)();
            };
        };
        display.Shown().Add(std::function<void()>(with(&DummyProviderBase::OnShown)));
        display.Hidden().Add(std::function<void()>(with(&DummyProviderBase::OnHidden)));
        display.Clicked().Add(std::function<void()>(with(&DummyProviderBase::OnClicked)));
    }
    void OnShown() {
        SetState(AdState::Showing);
        if (currentResult) currentResult->SetWasSuccess(true);
    }
    void OnHidden() { SetState(AdState::Finished); }
    // The result is marked before the state changes, so a listener to Clicked already finds the
    // click in it.
    void OnClicked() {
        Log::Info("Ad clicked " + AdTypeNames::ClassName(typeid(T)) + "!");
        if (currentResult) currentResult->SetWasClicked(true);
        SetState(AdState::Clicked);
    }

    const std::string& ClassName() const { return className_.Of(*this); }
    // A negative wait reads as none (told once per provider).
    float Delay(float seconds, const char* field) {
        // 0.2 passes unchanged and -0.5 becomes 0; a NaN fails the comparison as well and takes
        // the same path.
        if (seconds >= 0.0f) return seconds;
        // One flag serves both delay fields: after a warning about showDelay, a negative
        // delayForPrepareDuringShow is replaced silently.
        if (!negativeDelayLogged) {
            negativeDelayLogged = true;
            Log::Warning("[" + ClassName() + "] " + field + " is negative, waiting 0 s instead.");
        }
        return 0.0f;
    }

    std::shared_ptr<T> currentResult;
    // Banners override IsReady() and answer from the record instead of this flag.
    bool isReady = false;
    std::shared_ptr<IAdDisplayHandler> adDisplayHandler;
    bool isCrossPromo = false;
    // Shared on purpose with the display; Restore looks at the number of holders to decide whether
    // it may rewrite a cross-promotion record in place.
    std::shared_ptr<DummyAdConfiguration> configuration;
    std::shared_ptr<AdvertisementsDummyConfigNode> configNode;
    std::shared_ptr<Host::IEngineHostService> host;

private:
    // Without a host the error is logged and no state is set, so listeners hear nothing of the
    // call.
    void StartOnHost(Engine::Routine routine) {
        if (!host) {
            Log::ErrorFormat("[{0}] No engine host: the simulated ad cannot run.", ClassName());
            return;
        }
        host->StartRoutine(std::move(routine));
    }
    Engine::Routine PrepareRoutine() {
        // Lives in the coroutine frame, which is what holds the provider across the waits; it is
        // null when no shared_ptr owns the provider.
        auto keep = this->weak_from_this().lock();
        CheckDisplayHandler();
        // Listeners still get Ready, but no Preparing before it. A banner whose record has ads
        // takes this path each time.
        if (IsReady()) {
            Log::InfoFormat("[{0}] Was ready, skipping prepare.", ClassName());
            SetState(AdState::Ready);
            co_return;
        }
        Log::InfoFormat("[{0}] PrepareCoroutine() started.", ClassName());
        SetState(AdState::Preparing);
        // With ads the states are Preparing and Ready with no wait between them; without ads,
        // PrepareFailed follows Preparing after 0.5 s.
        if (configuration && configuration->hasAds) {
            isReady = true;
            SetState(AdState::Ready);
            co_return;
        }
        co_await Engine::Seconds(configuration ? configuration->failIfNoAdsAfter() : 0.5f);
        isReady = false;
        SetState(AdState::PrepareFailed);
    }
    // The placement is taken by value because the coroutine outlives the Show call whose reference
    // it came from.
    Engine::Routine ShowRoutine(std::string placement) {
        auto keep = this->weak_from_this().lock();
        CheckDisplayHandler();
        // Show has cleared isReady, so a full-screen provider goes through Preparing and Ready
        // once more here, while a banner with ads goes straight on.
        if (!IsReady()) co_await PrepareRoutine();
        // The copy keeps one record for the whole show, even if SetConfiguration replaces the
        // member during a wait. It also counts as a holder, so Restore does not rewrite the record
        // meanwhile.
        const std::shared_ptr<DummyAdConfiguration> config = configuration;
        const float showDelay = config ? Delay(config->showDelay, "showDelay") : 0.0f;
        if (showDelay > 0.0f) co_await Engine::Seconds(showDelay);
        // A missing record counts as a failed show, after no delay.
        if (!config || !config->showSuccessfully) {
            Log::InfoFormat("[{0}] Ad failing due to set showFailedProbability.", ClassName());
            SetState(AdState::ShowFailed);
            co_return;
        }
        if (!adDisplayHandler) {
            Log::ErrorFormat("[{0}] No display to show the ad on: the show fails.", ClassName());
            SetState(AdState::ShowFailed);
            co_return;
        }
        Log::InfoFormat("[{0}] ShowAd() called.", ClassName());
        adDisplayHandler->ShowAd(placement);
        // The ad on screen is used up: the prepare during the show loads the next one.
        isReady = false;
        // Marks success also for a display that has not raised Shown by now.
        if (currentResult) currentResult->SetWasSuccess(true);
        // With the default timings the display comes up 0.2 s into the show and the next prepare
        // starts at about 0.4 s, so Preparing and Ready can arrive between Showing and Finished.
        if (config->prepareAutomaticallyOnShow) {
            const float wait = Delay(config->delayForPrepareDuringShow, "delayForPrepareDuringShow");
            if (wait > 0.0f) co_await Engine::Seconds(wait);
            // Starts a routine of its own and is not awaited, so the show ends here without
            // waiting for the outcome.
            Prepare(placement);
        }
    }

    bool negativeDelayLogged = false;
    CachedClassName className_;
};

}  // namespace Lumora::Advertisements::DummyProvider
