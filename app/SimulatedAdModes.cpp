#include "app/SimulatedAdModes.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"
#include "framework/extras/dummy_ads_provider/DummyBannerProviderBase.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoRewardedProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/services_facade/Core.h"

namespace App {
namespace {

namespace Ads = Lumora::Advertisements;
namespace Dummy = Lumora::Advertisements::DummyProvider;

constexpr std::array<std::pair<const char*, SimulatedAdModes::Mode>, 5> SimulatedAdModeNames{{
    {"none", SimulatedAdModes::Mode::None},
    {"reward", SimulatedAdModes::Mode::Reward},
    {"cancel", SimulatedAdModes::Mode::Cancel},
    {"fail", SimulatedAdModes::Mode::Fail},
    {"manual", SimulatedAdModes::Mode::Manual},
}};

bool SimulatedAdShowing(const std::shared_ptr<Ads::IAdState>& unit) {
    if (!unit) return false;
    const Ads::AdState state = unit->State();
    return state == Ads::AdState::Showing || state == Ads::AdState::Clicked;
}

// The simulated providers of format T on the controller.
template <class T>
std::vector<std::shared_ptr<Dummy::DummyProviderBase<T>>> SimulatedProvidersOf(
    const std::shared_ptr<Ads::IAdUnitController<T>>& controller) {
    std::vector<std::shared_ptr<Dummy::DummyProviderBase<T>>> found;
    if (!controller) return found;
    for (const auto& provider : controller->Providers())
        if (auto dummy = std::dynamic_pointer_cast<Dummy::DummyProviderBase<T>>(provider)) found.push_back(dummy);
    return found;
}

// The running framework's ad service when it runs in `world`.
std::shared_ptr<Ads::IAdvertisementsService> SimulatedAdService(const Engine::World& world) {
    if (::Core::World() != &world || !::Core::IsInitialized()) return nullptr;
    return ::Core::GetService<Ads::IAdvertisementsService>();
}

}  // namespace

SimulatedAdModes::SimulatedAdModes(Engine::World& world) : WorldSystem(world) {
    frameworkStarted_ = ::Core::InitializationSucceeded().Subscribe([this] { Apply(true); });
    Apply(true);
}

std::optional<SimulatedAdModes::Mode> SimulatedAdModes::ParseMode(std::string_view text) {
    for (const auto& [name, mode] : SimulatedAdModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

std::optional<SimulatedAdModes::Outcome> SimulatedAdModes::ParseOutcome(std::string_view text) {
    if (text == "reward") return Outcome::Reward;
    if (text == "cancel") return Outcome::Cancel;
    if (text == "fail") return Outcome::Fail;
    return std::nullopt;
}

const char* SimulatedAdModes::ModeName(Mode mode) {
    for (const auto& [name, value] : SimulatedAdModeNames)
        if (value == mode) return name;
    return "none";
}

void SimulatedAdModes::SetMode(Mode mode) {
    mode_ = mode;
    Apply(true);
}

void SimulatedAdModes::Apply(bool fresh) {
    mediationRewarded_.clear();
    crossPromoRewarded_.clear();
    auto service = SimulatedAdService(world());
    if (!service) return;
    const bool hasAds = mode_ != Mode::None;
    if (auto node = Dummy::AdvertisementsDummyConfigNode::Current()) node->rewardsGranted = mode_ != Mode::Cancel;
    auto knobs = [&](auto& provider, bool fullscreen) {
        provider.SetFailPrepare(!hasAds);
        provider.SetShowWillFail(mode_ == Mode::Fail);
        if (fresh && !hasAds) provider.Reset();
        const auto& record = provider.Configuration();
        if (!fullscreen || !record) return;
        if (mode_ == Mode::Manual) record->autoCloseAfterSeconds = 0.0f;
        else if (record->autoCloseAfterSeconds <= 0.0f) record->autoCloseAfterSeconds = AutoCloseSeconds;
    };
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IRewardedAdResult>(rewarded)) {
        knobs(*provider, true);
        if (auto mediation = std::dynamic_pointer_cast<Dummy::DummyMediationRewardedProvider>(provider))
            mediationRewarded_.push_back(mediation);
        if (auto crossPromo = std::dynamic_pointer_cast<Dummy::DummyCrossPromoRewardedProvider>(provider))
            crossPromoRewarded_.push_back(crossPromo);
    }
    auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IInterstitialAdResult>(interstitial)) knobs(*provider, true);
    auto banner = Ads::AdvertisementsServiceExtensions::GetBannerController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IBannerAdResult>(banner)) knobs(*provider, false);
    if (!fresh) return;
    if (!hasAds) {
        if (banner) banner->Hide();
        return;
    }
    // Ready for the next request rather than after the retries' back-off.
    for (const std::shared_ptr<Ads::IAdUnitControllerBase>& unit :
         {std::shared_ptr<Ads::IAdUnitControllerBase>(rewarded), std::shared_ptr<Ads::IAdUnitControllerBase>(interstitial)})
        if (unit && !SimulatedAdShowing(unit)) unit->Prepare();
}

void SimulatedAdModes::OnFramePhase(Engine::FramePhase) {
    if (mode_ != Mode::None) return;
    for (const auto& weak : mediationRewarded_)
        if (auto provider = weak.lock()) provider->SetFailPrepare(true);
    for (const auto& weak : crossPromoRewarded_)
        if (auto provider = weak.lock()) provider->SetFailPrepare(true);
}

std::string SimulatedAdModes::Describe() const {
    auto service = SimulatedAdService(world());
    const char* shows = "nothing";
    bool bannerShown = false;
    if (service) {
        if (SimulatedAdShowing(Ads::AdvertisementsServiceExtensions::GetRewardedController(*service))) shows = "rewarded";
        else if (SimulatedAdShowing(Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service)))
            shows = "interstitial";
        bannerShown = SimulatedAdShowing(Ads::AdvertisementsServiceExtensions::GetBannerController(*service));
    }
    return std::string("ads: ") + ModeName(mode_) + ", showing " + shows + ", banner " + (bannerShown ? "shown" : "hidden");
}

bool SimulatedAdModes::Finish(Outcome outcome) {
    auto service = SimulatedAdService(world());
    if (!service) return false;
    // The ad on screen ends as its Close would; its result says how.
    auto close = [outcome](auto& provider, auto* rewardedResult) {
        auto result = provider.CurrentResult();
        if (!provider.DisplayHandler() || !result) return false;
        if (outcome == Outcome::Fail) result->SetWasSuccess(false);
        if (rewardedResult != nullptr) rewardedResult->SetWasRewarded(outcome == Outcome::Reward);
        provider.DisplayHandler()->HideAd();
        return true;
    };
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IRewardedAdResult>(rewarded))
        if (SimulatedAdShowing(provider) && close(*provider, provider->CurrentResult().get())) return true;
    auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IInterstitialAdResult>(interstitial))
        if (SimulatedAdShowing(provider) && close(*provider, static_cast<Ads::IRewardedAdResult*>(nullptr))) return true;
    return false;
}

}  // namespace App
