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

    // Once per world: raises InitializationStartEvent and creates the
    // persistent object "Orvex"; a second call does nothing.
    static void StartOrvex(Engine::World& world);
    static bool IsStarted(const Engine::World& world);

    // `withCP` has no effect.
    static bool IsRewardedReady(std::string_view placement, bool withCP = false);
    static void ShowRewarded(std::string_view placement);
    static bool IsInterstitialReady(std::string_view placement);
    static void ShowInterstitial(std::string_view placement);
    static void ShowBanner();
    static void HideBanner();

    static inline Engine::Event<> InitializationStartEvent;
    static inline Engine::Event<> VideoDisplayEvent;
    static inline Engine::Event<> VideoSuccessEvent;
    static inline Engine::Event<> VideoCancelEvent;
    static inline Engine::Event<> VideoFailEvent;
    static inline Engine::Event<> InterstitialDisplayEvent;
    static inline Engine::Event<> InterstitialCloseEvent;
    static inline Engine::Event<> InterstitialFailEvent;
};

}  // namespace Lumora
