/*
 * Loads and shows full-screen ads between other content and reports their course as ad states.
 * Loading and showing are requests to the SDK whose outcome arrives through the events bound in
 * BindEvents. A normal run goes from Preparing to Ready on the loaded event, then through WillShow
 * to Showing on the displayed event, and to Finished when the ad is hidden. The result object
 * collects success and click marks on the way.
 */
#include "framework/modules/applovin_max_provider/AlMaxInterstitialProvider.h"

#include "framework/modules/advertisements_interface/InterstitialAdResult.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Asks the SDK each time instead of trusting the ad state. A null or unstarted SDK counts as not
// ready, which is why ShowInternal may use Sdk() without a test of its own.
bool AlMaxInterstitialProvider::IsReady() const {
    Platform::IMaxSdk* sdk = Sdk();
    return sdk != nullptr && sdk->IsInitialized() && sdk->IsInterstitialReady(interstitialId());
}

std::shared_ptr<IInterstitialAdResult> AlMaxInterstitialProvider::CreateResult(const std::string& placement) {
    return std::make_shared<InterstitialAdResult>(placement);
}

void AlMaxInterstitialProvider::PrepareInternal() {
    // This just starts the load; Ready or PrepareFailed follows from the SDK's events.
    if (Platform::IMaxSdk* sdk = Sdk()) sdk->LoadInterstitial(interstitialId());
}

void AlMaxInterstitialProvider::ShowInternal() {
    // Show on an unloaded ad first calls Prepare and then comes here, where the ad is normally
    // still missing: the state goes Preparing, WillShow, ShowFailed. The load goes on, and its
    // loaded event later sets Ready for another show.
    if (IsReady()) {
        Sdk()->ShowInterstitial(interstitialId(), currentPlacement, {});
        return;
    }
    Log::Info(preamble() + " Interstitial not ready, show failed");
    SetState(AdState::ShowFailed);
}

void AlMaxInterstitialProvider::BindEvents() {
    Platform::IMaxSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    Platform::MaxFullscreenEvents& events = sdk->Interstitial();
    bindings.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnImpressionSuccessEvent(id, info); }));
    bindings.push_back(events.OnAdLoadedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnInterstitialLoadedEvent(id, info); }));
    bindings.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxErrorInfo* error) { OnInterstitialFailedEvent(id, error); }));
    bindings.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxErrorInfo* error, const Platform::MaxAdInfo*) {
            InterstitialFailedToDisplayEvent(id, error);
        }));
    bindings.push_back(events.OnAdHiddenEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnInterstitialDismissedEvent(id, info); }));
    bindings.push_back(events.OnAdDisplayedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnInterstitialDisplayEvent(id, info); }));
    bindings.push_back(events.OnAdClickedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnInterstitialClickedEvent(id, info); }));
}

void AlMaxInterstitialProvider::OnInterstitialLoadedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::InfoFormat("{0} OnInterstitialLoadedEvent AdUnit = {1} {2}", preamble(), adUnitId, ExpandAdInfo(adInfo));
    // Without ad info the estimate becomes 0.0, so the figure of an earlier ad does not linger.
    SetExpectedRevenue(adInfo != nullptr ? adInfo->Revenue : 0.0);
    SetState(AdState::Ready);
}

void AlMaxInterstitialProvider::OnInterstitialFailedEvent(const std::string& adUnitId,
                                                          const Platform::MaxErrorInfo* errorInfo) {
    Log::InfoFormat("{0} OnInterstitialFailedEvent AdUnit = {1} {2}", preamble(), adUnitId, ExpandErrorInfo(errorInfo));
    SetState(AdState::PrepareFailed);
}

void AlMaxInterstitialProvider::InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                                                 const Platform::MaxErrorInfo* errorInfo) {
    Log::Info(preamble() + " InterstitialFailedToDisplayEvent AdUnit = " + adUnitId + " " + ExpandErrorInfo(errorInfo));
    // The same end state as a show refused in ShowInternal, so both failures look alike from
    // outside.
    SetState(AdState::ShowFailed);
}

void AlMaxInterstitialProvider::OnInterstitialDisplayEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnInterstitialDisplayEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // Success is marked when the SDK reports the ad on screen, not when the show is requested. The
    // mark comes before the state change, so code that reacts to Showing can already read it.
    CurrentResult()->SetWasSuccess(true);
    SetState(AdState::Showing);
}

void AlMaxInterstitialProvider::OnInterstitialClickedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnInterstitialClickedEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    CurrentResult()->SetWasClicked(true);
    SetState(AdState::Clicked);
}

void AlMaxInterstitialProvider::OnInterstitialDismissedEvent(const std::string& adUnitId,
                                                             const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnInterstitialDismissedEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // Closing ends the show whether or not it was clicked; the result keeps its marks.
    SetState(AdState::Finished);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
