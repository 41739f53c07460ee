/*
 * Drives one bottom-centre banner through the mediation SDK and turns the SDK's events into ad
 * states. PrepareInternal creates the banner hidden, and OnAdLoaded later decides whether it goes
 * on screen. Requests pass between calls and events through flags: a load sets bannerLoaded, a
 * show sets showAfterLoad and a hide sets hideRequested. A show withdraws an outstanding hide
 * request, so the later of the two calls decides what the next loaded event does.
 */
#include "framework/modules/applovin_max_provider/AlMaxBannerProvider.h"

#include "framework/modules/advertisements_interface/BannerAdResult.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Readiness rests on the flag kept here, not on a question to the SDK: OnAdLoaded sets it and
// Destroy clears it.
bool AlMaxBannerProvider::IsReady() const { return SdkInitialized() && bannerLoaded; }

std::shared_ptr<IBannerAdResult> AlMaxBannerProvider::CreateResult(const std::string& placement) {
    return std::make_shared<BannerAdResult>(placement);
}

void AlMaxBannerProvider::PrepareInternal() {
    if (!SdkInitialized()) return;
    Platform::IMaxSdk* sdk = Sdk();
    sdk->CreateBanner(bannerId(), Platform::IMaxSdk::BannerPosition::BottomCenter);
    // Hidden right after creation, so nothing appears until ShowInternal asks for it.
    sdk->HideBanner(bannerId());
}

void AlMaxBannerProvider::ShowInternal() {
    // Read before the flag is set: a second show while the first still waits must not prepare
    // again.
    const bool alreadyQueued = showAfterLoad;
    showAfterLoad = true;
    hideRequested = false;
    if (IsReady()) {
        Sdk()->ShowBanner(bannerId());
        CurrentResult()->SetWasSuccess(true);
        SetState(AdState::Showing);
        return;
    }
    if (alreadyQueued) {
        Log::InfoFormat("{0} Banner showing queued already, aborting show (waiting for banner to load)", preamble());
        return;
    }
    Log::InfoFormat("{0} Banner showing queued (preparing first)", preamble());
    PrepareInternal();
}

void AlMaxBannerProvider::Hide() {
    Log::InfoFormat("{0} Hiding banner", preamble());
    if (SdkInitialized()) Sdk()->HideBanner(bannerId());
    SetState(AdState::Hidden);
    hideRequested = true;
}

void AlMaxBannerProvider::Destroy() {
    if (Platform::IMaxSdk* sdk = Sdk()) sdk->DestroyBanner(bannerId());
    bannerLoaded = false;
}

void AlMaxBannerProvider::BindEvents() {
    Platform::IMaxSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    Platform::MaxBannerEvents& events = sdk->Banner();
    // The handlers capture a bare this, so the subscriptions must not outlive the provider.
    bindings.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnImpressionSuccessEvent(id, info); }));
    bindings.push_back(events.OnAdClickedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { ClickOnBanner(id, info); }));
    bindings.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxErrorInfo* error) { OnBannerLoadedFailed(id, error); }));
    bindings.push_back(events.OnAdLoadedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnAdLoaded(id, info); }));
}

void AlMaxBannerProvider::OnAdLoaded(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    if (hideRequested) {
        Hide();
        hideRequested = false;
        return;
    }
    Log::Info(preamble() + " OnAdLoaded AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // A load that ends Preparing gives Ready. One that arrives in WillShow, or as a refresh in
    // Showing, must not set the state back to Ready.
    const AdState noted = this->state;
    bannerLoaded = true;
    SetExpectedRevenue(adInfo != nullptr ? adInfo->Revenue : 0.0);
    if (noted == AdState::PreInitialization || noted == AdState::Preparing) SetState(AdState::Ready);
    if (showAfterLoad) {
        Log::InfoFormat("{0} {1} Showing banner on load as show was queued", preamble(), "OnAdLoaded");
        // Cleared so that ShowInternal takes this as a new show; it sets the flag again itself.
        showAfterLoad = false;
        ShowInternal();
        return;
    }
    Log::InfoFormat("{0} {1} Banner loaded, but hiding since show is not queued", preamble(), "OnAdLoaded");
    if (Platform::IMaxSdk* sdk = Sdk()) sdk->HideBanner(bannerId());
}

void AlMaxBannerProvider::OnBannerLoadedFailed(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo) {
    Log::InfoFormat("{0} OnBannerLoadedFailed AdUnit = {1} {2}", preamble(), adUnitId, ExpandErrorInfo(errorInfo));
    // showAfterLoad stays as it was, so a queued show can still be made by a later loaded event.
    SetState(AdState::PrepareFailed);
}

void AlMaxBannerProvider::ClickOnBanner(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::InfoFormat("{0} ClickOnBanner AdUnit = {1} {2}", preamble(), adUnitId, ExpandAdInfo(adInfo));
    SetState(AdState::Clicked);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
