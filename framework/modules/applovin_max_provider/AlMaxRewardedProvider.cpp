/*
 * Loads and shows videos that earn the player a reward, and records whether it was earned. Load
 * and show are requests to the SDK, answered by the events bound in BindEvents. The displayed,
 * clicked and hidden events move the state, while the reward event marks the result and leaves the
 * state alone. Whoever grants the reward therefore has to read the result, not the state.
 */
#include "framework/modules/applovin_max_provider/AlMaxRewardedProvider.h"

#include "framework/modules/advertisements_interface/RewardedAdResult.h"

namespace Lumora::Advertisements::AppLovinMAX {

// The SDK is asked each time, and a missing or unstarted one counts as not ready. The stored ad
// state plays no part.
bool AlMaxRewardedProvider::IsReady() const {
    Platform::IMaxSdk* sdk = Sdk();
    return sdk != nullptr && sdk->IsInitialized() && sdk->IsRewardedAdReady(videoId());
}

std::shared_ptr<IRewardedAdResult> AlMaxRewardedProvider::CreateResult(const std::string& placement) {
    return std::make_shared<RewardedAdResult>(placement);
}

void AlMaxRewardedProvider::PrepareInternal() {
    // The answer comes later as a loaded or load-failed event.
    if (Platform::IMaxSdk* sdk = Sdk()) sdk->LoadRewardedAd(videoId());
}

void AlMaxRewardedProvider::ShowInternal() {
    // Passes the placement that Show has just stored. Showing is set when the displayed event
    // arrives, not here.
    if (Platform::IMaxSdk* sdk = Sdk()) sdk->ShowRewardedAd(videoId(), currentPlacement, {});
}

void AlMaxRewardedProvider::BindEvents() {
    Platform::IMaxSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    Platform::MaxRewardedEvents& events = sdk->Rewarded();
    // Bound once per provider by the callback in Prepare, after the SDK start was requested and
    // before the first load. Each handler uses this directly, so UnbindEvents or the provider's
    // end must drop the subscriptions.
    bindings.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnImpressionSuccessEvent(id, info); }));
    bindings.push_back(events.OnAdLoadedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnRewardedAdLoadedEvent(id, info); }));
    bindings.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxErrorInfo* error) { OnRewardedAdFailedEvent(id, error); }));
    bindings.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxErrorInfo* error, const Platform::MaxAdInfo* info) {
            OnRewardedAdFailedToDisplayEvent(id, error, info);
        }));
    bindings.push_back(events.OnAdDisplayedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnRewardedAdDisplayedEvent(id, info); }));
    bindings.push_back(events.OnAdClickedEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnRewardedAdClickedEvent(id, info); }));
    bindings.push_back(events.OnAdHiddenEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxAdInfo* info) { OnRewardedAdDismissedEvent(id, info); }));
    bindings.push_back(events.OnAdReceivedRewardEvent.Subscribe(
        [this](const std::string& id, const Platform::MaxReward& reward, const Platform::MaxAdInfo* info) {
            OnRewardedAdReceivedRewardEvent(id, reward, info);
        }));
}

void AlMaxRewardedProvider::OnRewardedAdLoadedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::InfoFormat("{0} OnRewardedAdLoadedEvent AdUnit = {1} {2}", preamble(), adUnitId, ExpandAdInfo(adInfo));
    // The estimate follows the latest loaded ad, and is 0.0 when the SDK sends no info.
    SetExpectedRevenue(adInfo != nullptr ? adInfo->Revenue : 0.0);
    SetState(AdState::Ready);
}

void AlMaxRewardedProvider::OnRewardedAdFailedEvent(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo) {
    Log::InfoFormat("{0} OnRewardedAdFailedEvent AdUnit = {1} {2}", preamble(), adUnitId, ExpandErrorInfo(errorInfo));
    // A later Prepare can try again, since the SDK reports no ready ad and the early return there
    // is not taken.
    SetState(AdState::PrepareFailed);
}

void AlMaxRewardedProvider::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const Platform::MaxErrorInfo*,
                                                             const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnRewardedAdFailedToDisplayEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // The result was made anew by Show and its success mark is set in the displayed handler, so a
    // show that fails before display keeps it unset.
    SetState(AdState::ShowFailed);
}

void AlMaxRewardedProvider::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnRewardedAdDisplayedEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // Marked before the state changes, so code that reacts to Showing finds the result up to date.
    CurrentResult()->SetWasSuccess(true);
    SetState(AdState::Showing);
}

void AlMaxRewardedProvider::OnRewardedAdClickedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    // Also ahead of its state change. The state then stays Clicked until another event, normally
    // the hidden one, replaces it.
    CurrentResult()->SetWasClicked(true);
    Log::Info(preamble() + " OnRewardedAdClickedEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    SetState(AdState::Clicked);
}

void AlMaxRewardedProvider::OnRewardedAdDismissedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnRewardedAdDismissedEvent AdUnit = " + adUnitId + " " + ExpandAdInfo(adInfo));
    // Finished says that the video was closed, not that it was watched to the end: a player who
    // leaves early also arrives here, with the reward mark unset.
    SetState(AdState::Finished);
}

void AlMaxRewardedProvider::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Platform::MaxReward& reward,
                                                            const Platform::MaxAdInfo* adInfo) {
    Log::Info(preamble() + " OnRewardedAdReceivedRewardEvent AdUnit = " + adUnitId + "  Label=" + reward.Label + " " +
              ExpandAdInfo(adInfo));
    // Sets the mark alone. With the usual order of reward and then hidden, the mark is in place
    // when the state becomes Finished.
    CurrentResult()->SetWasRewarded(true);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
