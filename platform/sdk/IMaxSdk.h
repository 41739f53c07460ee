/*
 * Separates the ad code from the mediation SDK behind it, so that implementations can be
 * exchanged. Requests return nothing; their outcome arrives through event tables, which callers
 * subscribe to by reference. The three full-screen formats share one pattern, keyed by ad-unit id:
 * load, ask whether it is ready, then show.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "platform/sdk/MaxSdkEvents.h"
#include "platform/sdk/MaxSdkRecords.h"

namespace Platform {

// The mediation SDK as the ad layer uses it. Main thread only: calls come
// from it and every event is raised on it, inside a frame.
class IMaxSdk {
public:
    using AdInfo = MaxAdInfo;
    using ErrorInfo = MaxErrorInfo;
    using Reward = MaxReward;
    // With a single value, ScriptedMaxSdk ignores the argument and records fixed text; adding a
    // position means changing that too.
    enum class BannerPosition { BottomCenter };

    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IMaxSdk() = default;

    // --- start-up --------------------------------------------------------
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Without an ad-unit list.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual Engine::Event<>& OnSdkInitializedEvent() = 0;

    // --- banners ---------------------------------------------------------
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    // One table serves every banner, so a handler has to compare the ad-unit id it receives.
    virtual MaxBannerEvents& Banner() = 0;

    // --- interstitials ---------------------------------------------------
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    // Has the same type as the AppOpen table, so the compiler cannot notice a handler attached to
    // the wrong one.
    virtual MaxFullscreenEvents& Interstitial() = 0;

    // --- rewarded ads ----------------------------------------------------
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
    // Extends the full-screen table with the reward event, so code written for MaxFullscreenEvents
    // also accepts this one.
    virtual MaxRewardedEvents& Rewarded() = 0;

    // --- app-open ads ----------------------------------------------------
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData) = 0;
    virtual MaxFullscreenEvents& AppOpen() = 0;
};

}  // namespace Platform
