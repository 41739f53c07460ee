#include "framework/garnisher/orvex_facade/Orvex.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/garnisher/orvex_facade/OrvexComponent.h"
#include "framework/garnisher/orvex_facade/OrvexLifecycle.h"
#include "framework/garnisher/orvex_facade/OrvexSimulatedAds.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora {
namespace {

// The facade talks to the world whose framework runs.
OrvexLifecycle* OrvexLifecycleOfCore() {
    Engine::World* world = ::Core::World();
    return world == nullptr ? nullptr : world->FindSystem<OrvexLifecycle>();
}

}  // namespace

bool Orvex::IsStarted(const Engine::World& world) { return world.FindSystem<OrvexLifecycle>() != nullptr; }

void Orvex::StartOrvex(Engine::World& world) {
    if (IsStarted(world)) return;
    auto& lifecycle = world.GetSystem<OrvexLifecycle>();
    // The ad answers of this world, nothing ready until the player says so.
    world.GetSystem<OrvexSimulatedAds>();
    InitializationStartEvent.Invoke();
    Engine::GameObject& object = world.CreateGameObject(ObjectName);
    object.AddComponent<OrvexComponent>();
    world.DontDestroyOnLoad(object);
    lifecycle.noAds = world.prefs().GetInt(NoAdsKey, 0) == 1;
    lifecycle.BindCore();
}

void Orvex::DisableAds(bool permanent) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    if (lifecycle == nullptr) return;
    lifecycle->noAds = true;
    if (!permanent) return;
    lifecycle->world().prefs().SetInt(NoAdsKey, 1);
    lifecycle->world().prefs().Save();
}

bool Orvex::NoAds() {
    const OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr && lifecycle->noAds;
}

bool Orvex::HasConversionData() {
    auto attribution = ::Core::GetService<Attribution::IAttributionService>();
    return attribution == nullptr || attribution->ConversionDataStatus() != Attribution::ConversionStatus::Unspecified;
}

bool Orvex::IsRewardedReady(std::string_view, bool) {
    const OrvexSimulatedAds* ads = OrvexSimulatedAds::Current();
    return ads != nullptr && ads->RewardedReady();
}

void Orvex::ShowRewarded(std::string_view placement) {
    if (NoAds()) return;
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
    if (NoAds()) return;
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) {
        ads->ShowInterstitial(placement);
        return;
    }
    Lumora::Log::Warning("[Orvex] no interstitial controller; nothing shown for " + std::string(placement));
}

void Orvex::ShowBanner() {
    if (NoAds()) return;
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) ads->ShowBanner();
}

void Orvex::HideBanner() {
    if (NoAds()) return;
    if (OrvexSimulatedAds* ads = OrvexSimulatedAds::Current()) ads->HideBanner();
}

}  // namespace Lumora
