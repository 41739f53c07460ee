#include "framework/garnisher/orvex_facade/Orvex.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/garnisher/orvex_facade/OrvexComponent.h"
#include "framework/garnisher/orvex_facade/OrvexLifecycle.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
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

bool Orvex::IsRewardedReady(std::string_view placement, bool) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr && lifecycle->ads.IsRewardedReady(std::string(placement));
}

bool Orvex::IsInterstitialReady(std::string_view placement) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr && lifecycle->ads.IsInterstitialReady(std::string(placement));
}

void Orvex::ShowRewarded(std::string_view placement) {
    if (NoAds()) return;
    if (auto controller = RewardedController()) controller->Show(std::string(placement));
}

void Orvex::ShowInterstitial(std::string_view placement) {
    if (NoAds()) return;
    if (auto controller = InterstitialController()) controller->Show(std::string(placement));
}

void Orvex::ShowBanner() { ShowBanner(DefaultBannerPlacement); }

void Orvex::ShowBanner(std::string_view placement) {
    if (NoAds()) return;
    if (auto controller = BannerController()) controller->Show(std::string(placement));
}

void Orvex::HideBanner() {
    if (NoAds()) return;
    if (auto controller = BannerController()) controller->Hide();
}

void Orvex::StartCachingInterstitial() {
    if (NoAds()) return;
    if (OrvexLifecycle* lifecycle = OrvexLifecycleOfCore()) lifecycle->ads.StartCachingInterstitial();
}

std::shared_ptr<Advertisements::IAdvertisementsService> Orvex::AdService() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.AdService() : nullptr;
}

std::shared_ptr<Advertisements::IInterstitialController> Orvex::InterstitialController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.InterstitialController() : nullptr;
}

std::shared_ptr<Advertisements::IRewardedController> Orvex::RewardedController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.RewardedController() : nullptr;
}

std::shared_ptr<Advertisements::IBannerController> Orvex::BannerController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.BannerController() : nullptr;
}

}  // namespace Lumora
