#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"

namespace Engine {
class Component;
class World;
}  // namespace Engine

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
    // The framework runs.
    static bool InitializationComplete();
    // The facade's component in the framework's world; starts the facade there first.
    static Engine::Component* Instance();

    // True once the attribution answer arrived (received or failed), or without attribution.
    static bool HasConversionData();
    // Nothing without an attribution service.
    static std::optional<Attribution::IAttributionService::ConversionMap> ConversionData();
    static void SetCustomUserId(std::string_view customUserId);

    // Asks every consent type; fails without a consent service or when the ask fails.
    static Engine::Task<void> ShowConsent();
    // Asks the advertising-identifier consent unless its cached status is Denied;
    // a failure is logged, never thrown.
    static void ShowIdfaPopupInReview();

    static void SetReviewMode(bool reviewMode);
    // The two-letter code of the device's region.
    static std::string GetDeviceRegion();
    // The system's Wi-Fi settings through the activity; a Java failure reaches the caller.
    static void ShowWifiSettings();
    // The tester GUI's FPS graph, when that service exists; the coordinates are not used.
    static void ShowFPSCounter(float x, float y);
    static void HideFPSCounter();

    // Retired: each throws NotImplementedException.
    static constexpr const char* ConfigExceptionMessage =
        "Configuration from Orvex is no longer supported. Use Core.Config instead.";
    static constexpr const char* AdvertisementsMessage = "Please use Advertisements";
    static constexpr const char* RewardedShowedMessage = "If you get this exception, please contact Tech";
    [[noreturn]] static std::string GetParameter(std::string_view key);
    [[noreturn]] static std::string GetLocalParameter(std::string_view key);
    [[noreturn]] static bool IsRewardedShowed();
    [[noreturn]] static void ShowMoreGames();
    [[noreturn]] static void TrackNoRewardedVideo(std::string_view placement);
    [[noreturn]] static std::string GetAppId();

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
    // Never raised.
    static inline Engine::SyncEvent<const Attribution::IAttributionService::ConversionMap&> ReceivedConversionData;
};

}  // namespace Lumora
