/*
 * Declares the rewarded format on top of the common provider: the overrides give the SDK calls and
 * the video ad-unit id, and the private handlers translate the SDK's events into states and result
 * marks.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/applovin_max_provider/AlMaxProviderBase.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Rewarded videos through the mediation SDK. A reward counts only when the
// SDK reports it before the hidden event.
class AlMaxRewardedProvider : public AlMaxProviderBase<IRewardedAdResult> {
public:
    // Tells whether a video is loaded now. Prepare uses it to skip a needless load.
    bool IsReady() const override;

protected:
    // A new result per show, so a reward earned earlier cannot count for the next video.
    std::shared_ptr<IRewardedAdResult> CreateResult(const std::string& placement) override;
    void PrepareInternal() override;
    // Without a readiness test: the SDK answers display-failed for an unloaded ad.
    void ShowInternal() override;
    std::string preamble() const override { return "[AlMAX Rewarded]"; }
    void BindEvents() override;
    void UnbindEvents() override { bindings.clear(); }
    // The rewarded format uses the id configured as videoId.
    const std::string& FormatUnitId() const override { return videoId(); }

private:
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo,
                                          const Platform::MaxAdInfo* adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    // Ends the show with or without a reward.
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    // The one handler that sets the reward mark; the reward's label goes to the log and does not
    // affect the mark.
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Platform::MaxReward& reward,
                                         const Platform::MaxAdInfo* adInfo);
};

}  // namespace Lumora::Advertisements::AppLovinMAX
