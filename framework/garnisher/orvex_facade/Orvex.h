#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Event.h"

namespace Engine {
class World;
}

namespace Lumora {

namespace Advertisements {
class IAdvertisementsService;
class IBannerController;
class IInterstitialController;
class IRewardedController;
}  // namespace Advertisements

// The publisher's game-facing SDK facade: the game's ad calls go to the ad
// service's controllers of the world whose framework runs, and what happens to
// an ad comes back as the events below.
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

    // Readiness answers whatever the no-ads flag; when not ready it has started
    // a prepare for the placement. `withCP` has no effect.
    static bool IsRewardedReady(std::string_view placement, bool withCP = false);
    static bool IsInterstitialReady(std::string_view placement);
    static void ShowRewarded(std::string_view placement);
    static void ShowInterstitial(std::string_view placement);
    static void ShowBanner();
    static void ShowBanner(std::string_view placement);
    static void HideBanner();
    // A prepare with the placement "StartCachingInterstitial".
    static void StartCachingInterstitial();

    // The cached look-ups (empty while not found).
    static std::shared_ptr<Advertisements::IAdvertisementsService> AdService();
    static std::shared_ptr<Advertisements::IInterstitialController> InterstitialController();
    static std::shared_ptr<Advertisements::IRewardedController> RewardedController();
    static std::shared_ptr<Advertisements::IBannerController> BannerController();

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
