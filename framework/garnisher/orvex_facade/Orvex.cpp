#include "framework/garnisher/orvex_facade/Orvex.h"

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "framework/garnisher/orvex_facade/OrvexSimulatedAds.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora {
namespace {

// Marks a world whose facade was started.
class OrvexStarted final : public Engine::WorldSystem {
public:
    explicit OrvexStarted(Engine::World& world) : WorldSystem(world) {}
};

}  // namespace

bool Orvex::IsStarted(const Engine::World& world) { return world.FindSystem<OrvexStarted>() != nullptr; }

void Orvex::StartOrvex(Engine::World& world) {
    if (IsStarted(world)) return;
    world.GetSystem<OrvexStarted>();
    // The ad answers of this world, nothing ready until the player says so.
    world.GetSystem<OrvexSimulatedAds>();
    InitializationStartEvent.Invoke();
    Engine::GameObject& object = world.CreateGameObject(ObjectName);
    world.DontDestroyOnLoad(object);
    // The core hook joins here once the service host starts services.
}

bool Orvex::IsRewardedReady(std::string_view, bool) {
    const OrvexSimulatedAds* ads = OrvexSimulatedAds::Current();
    return ads != nullptr && ads->RewardedReady();
}

void Orvex::ShowRewarded(std::string_view placement) {
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) {
        ads->ShowRewarded(placement);
        return;
    }
    Lumora::Log::Warning("[Orvex] no rewarded ad controller; nothing shown for " + std::string(placement));
}

bool Orvex::IsInterstitialReady(std::string_view) {
    const OrvexSimulatedAds* ads = OrvexSimulatedAds::Current();
    return ads != nullptr && ads->InterstitialReady();
}

void Orvex::ShowInterstitial(std::string_view placement) {
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) {
        ads->ShowInterstitial(placement);
        return;
    }
    Lumora::Log::Warning("[Orvex] no interstitial controller; nothing shown for " + std::string(placement));
}

void Orvex::ShowBanner() {
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) ads->ShowBanner();
}

void Orvex::HideBanner() {
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) ads->HideBanner();
}

}  // namespace Lumora
