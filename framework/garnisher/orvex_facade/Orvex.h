#pragma once
#include <string_view>

#include "engine/core/Event.h"

namespace Engine {
class World;
}

namespace Lumora {

// The publisher's game-facing SDK facade. Until the advertisement services
// stand, the ads behind it are the simulated answers of OrvexSimulatedAds
// (nothing ready unless a player or test picks another mode).
class Orvex {
public:
    static constexpr const char* ObjectName = "Orvex";
    static constexpr const char* DefaultBannerPlacement = "default_banner";
    // Preference of the permanent no-ads flag, stored as 1.
    static constexpr const char* NoAdsKey = "ORVEX_NO_ADS";

    // Once per world: raises InitializationStartEvent, creates the persistent
    // object "Orvex", reads the no-ads flag and joins the framework's start
    // and stop; a second call does nothing.
    static void StartOrvex(Engine::World& world);
    static bool IsStarted(const Engine::World& world);

    // While set, shows, banner calls and interstitial caching do nothing; a
    // permanent one is stored and read again at every later start.
    static void DisableAds(bool permanent);
    static bool NoAds();
    // True once the attribution answer arrived (received or failed), or without attribution.
    static bool HasConversionData();

    // `withCP` has no effect.
    static bool IsRewardedReady(std::string_view placement, bool withCP = false);
    static void ShowRewarded(std::string_view placement);
    static bool IsInterstitialReady(std::string_view placement);
    static void ShowInterstitial(std::string_view placement);
    static void ShowBanner();
    static void HideBanner();

    // Subscription is safe from any thread.
    static inline Engine::SyncEvent<> InitializationStartEvent;
    static inline Engine::SyncEvent<> VideoDisplayEvent;
    static inline Engine::SyncEvent<> VideoSuccessEvent;
    static inline Engine::SyncEvent<> VideoCancelEvent;
    static inline Engine::SyncEvent<> VideoFailEvent;
    static inline Engine::SyncEvent<> VideoClickEvent;
    static inline Engine::SyncEvent<> InterstitialDisplayEvent;
    static inline Engine::SyncEvent<> InterstitialCloseEvent;
    static inline Engine::SyncEvent<> InterstitialFailEvent;
    static inline Engine::SyncEvent<> InterstitialClickEvent;
    static inline Engine::SyncEvent<> BannerDisplayEvent;
    static inline Engine::SyncEvent<> BackFromBackgroundEvent;
    // Once per framework start, when the social SDK is up.
    static inline Engine::SyncEvent<> FbInitComplete;
};

}  // namespace Lumora
