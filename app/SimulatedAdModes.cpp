/*
 * Turns the chosen mode into settings on the simulated ad providers and keeps track of the
 * full-screen ad on screen. SetMode and every successful framework start lead to Apply, which
 * looks up the ad service, lets Follow subscribe to the controllers, sets the providers' knobs
 * and, unless the mode is `none`, prepares ads. Those subscriptions maintain showing_ and
 * adsShown_; Describe reports the former and Finish uses it to pick the controller. While no
 * framework runs in this world, the mode just waits in mode_ for the next start.
 */
#include "app/SimulatedAdModes.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"
#include "framework/extras/dummy_ads_provider/DummyBannerProviderBase.h"
#include "framework/extras/dummy_ads_provider/DummyProviderBase.h"
#include "framework/modules/advertisements/controllers/BannerController.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/services_facade/Core.h"

namespace App {
namespace {

namespace Ads = Lumora::Advertisements;
namespace Dummy = Lumora::Advertisements::DummyProvider;

// Read in both directions, by ParseMode and ModeName, so a mode missing here could not be chosen
// and would be reported as "none".
constexpr std::array<std::pair<const char*, SimulatedAdModes::Mode>, 5> SimulatedAdModeNames{{
    {"none", SimulatedAdModes::Mode::None},
    {"reward", SimulatedAdModes::Mode::Reward},
    {"cancel", SimulatedAdModes::Mode::Cancel},
    {"fail", SimulatedAdModes::Mode::Fail},
    {"manual", SimulatedAdModes::Mode::Manual},
}};

// The simulated provider a controller shows with now.
template <class T>
std::shared_ptr<Dummy::DummyProviderBase<T>> SimulatedCurrentProvider(const std::shared_ptr<Ads::IAdUnitController<T>>& controller) {
    // Null for a missing controller and also when the current provider is not a simulated one, so
    // callers must test the result.
    return controller ? std::dynamic_pointer_cast<Dummy::DummyProviderBase<T>>(controller->CurrentProvider()) : nullptr;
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
    // The framework is global while this system belongs to one world; a framework running in
    // another world must not have its ads changed from here.
    if (::Core::World() != &world || !::Core::IsInitialized()) return nullptr;
    return ::Core::GetService<Ads::IAdvertisementsService>();
}

}  // namespace

SimulatedAdModes::SimulatedAdModes(Engine::World& world) : WorldSystem(world) {
    // Subscribing covers later starts; the direct call below covers a framework that is already
    // up, and does nothing but clear a list when there is none.
    frameworkStarted_ = ::Core::InitializationSucceeded().Subscribe([this] { Apply(true); });
    Apply(true);
}

std::optional<SimulatedAdModes::Mode> SimulatedAdModes::ParseMode(std::string_view text) {
    for (const auto& [name, mode] : SimulatedAdModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

// Only the three ways an ad can end: "none" and "manual" are modes but not outcomes, so they give
// nullopt. The match is exact, including case.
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

// Runs again for every mode change and framework start, so it has to undo what an earlier mode
// set: each knob is written for both cases, not just switched on. Follow comes before the Prepare
// calls, so the controllers are already being watched when ads start to get ready.
void SimulatedAdModes::Apply(bool fresh) {
    rewardedPrepares_.clear();
    auto service = SimulatedAdService(world());
    if (!service) return;
    if (fresh) Follow(*service);
    const bool hasAds = mode_ != Mode::None;
    // Rewards are withheld only under `cancel`; the other modes set the flag back to true.
    if (auto node = Dummy::AdvertisementsDummyConfigNode::Current()) node->rewardsGranted = mode_ != Mode::Cancel;
    auto knobs = [&](auto& provider, bool fullscreen) {
        provider.SetFailPrepare(!hasAds);
        provider.SetShowWillFail(mode_ == Mode::Fail);
        if (fresh && !hasAds) provider.Reset();
        const auto& record = provider.Configuration();
        // Banners have no auto close to set, and a provider without a record has nowhere to keep
        // one.
        if (!fullscreen || !record) return;
        // Zero means the ad stays until closed. Leaving `manual` finds that 0 and replaces it with
        // AutoCloseSeconds, while a record with, say, 5 seconds keeps its 5 under the other modes.
        if (mode_ == Mode::Manual) record->autoCloseAfterSeconds = 0.0f;
        else if (record->autoCloseAfterSeconds <= 0.0f) record->autoCloseAfterSeconds = AutoCloseSeconds;
    };
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IRewardedAdResult>(rewarded)) {
        knobs(*provider, true);
        if (hasAds) continue;
        // The handler is subscribed on the provider itself, so it holds a weak pointer rather than
        // keeping its own provider alive.
        std::weak_ptr<Dummy::DummyProviderBase<Ads::IRewardedAdResult>> weak = provider;
        rewardedPrepares_.push_back(provider->StateChanged().Subscribe([weak](Ads::AdState state) {
            // Preparing is the moment at which the failure has to be set again; other state
            // changes need nothing.
            if (state != Ads::AdState::Preparing) return;
            if (auto alive = weak.lock()) alive->SetFailPrepare(true);
        }));
    }
    auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IInterstitialAdResult>(interstitial)) knobs(*provider, true);
    auto banner = Ads::AdvertisementsServiceExtensions::GetBannerController(*service);
    for (const auto& provider : SimulatedProvidersOf<Ads::IBannerAdResult>(banner)) knobs(*provider, false);
    if (!fresh) return;
    // Under `none` a banner already up is taken down, and nothing is prepared.
    if (!hasAds) {
        if (banner) banner->Hide();
        return;
    }
    // Ready for the next request rather than after the retries' back-off.
    if (showing_ != Showing::Nothing) return;
    if (rewarded) rewarded->Prepare();
    if (interstitial) interstitial->Prepare();
}

// The old subscriptions are dropped first; otherwise each SetMode would add another set and one ad
// would raise adsShown_ several times. The count itself is kept across calls.
void SimulatedAdModes::Follow(Ads::IAdvertisementsService& service) {
    onScreen_.clear();
    auto rewarded = Ads::AdvertisementsServiceExtensions::GetRewardedController(service);
    auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(service);
    if (rewarded) {
        onScreen_.push_back(rewarded->Showing().Subscribe([this] {
            showing_ = Showing::Rewarded;
            ++adsShown_;
        }));
        onScreen_.push_back(rewarded->Finished().Subscribe([this](const auto&) { showing_ = Showing::Nothing; }));
    }
    if (interstitial) {
        onScreen_.push_back(interstitial->Showing().Subscribe([this] {
            showing_ = Showing::Interstitial;
            ++adsShown_;
        }));
        onScreen_.push_back(interstitial->Finished().Subscribe([this](const auto&) { showing_ = Showing::Nothing; }));
    }
}

std::string SimulatedAdModes::Describe() const {
    const char* shows = showing_ == Showing::Rewarded       ? "rewarded"
                        : showing_ == Showing::Interstitial ? "interstitial"
                                                            : "nothing";
    bool bannerShown = false;
    if (auto service = SimulatedAdService(world())) {
        // WasBannerShown is asked of the concrete BannerController, hence the cast; with no
        // service or another controller type the banner reads as hidden.
        auto banner = std::dynamic_pointer_cast<Ads::Banners::BannerController>(
            Ads::AdvertisementsServiceExtensions::GetBannerController(*service));
        bannerShown = banner && banner->WasBannerShown();
    }
    return std::string("ads: ") + ModeName(mode_) + ", showing " + shows + ", banner " + (bannerShown ? "shown" : "hidden");
}

// Works in every mode, so it can also end an ad before its auto close. False means there was no
// service, no ad showing, or no simulated provider with both a display handler and a result.
bool SimulatedAdModes::Finish(Outcome outcome) {
    auto service = SimulatedAdService(world());
    if (!service || showing_ == Showing::Nothing) return false;
    // The ad on screen ends as its Close would; its result says how.
    auto close = [outcome](auto& provider, auto* rewardedResult) {
        auto result = provider.CurrentResult();
        if (!provider.DisplayHandler() || !result) return false;
        // The result is written before HideAd, since hiding ends the ad and the flags must be in
        // place by then. Fail clears success and, for a rewarded ad, the reward too; Cancel clears
        // just the reward.
        if (outcome == Outcome::Fail) result->SetWasSuccess(false);
        if (rewardedResult != nullptr) rewardedResult->SetWasRewarded(outcome == Outcome::Reward);
        provider.DisplayHandler()->HideAd();
        return true;
    };
    if (showing_ == Showing::Rewarded) {
        auto provider = SimulatedCurrentProvider<Ads::IRewardedAdResult>(Ads::AdvertisementsServiceExtensions::GetRewardedController(*service));
        return provider && close(*provider, provider->CurrentResult().get());
    }
    auto provider = SimulatedCurrentProvider<Ads::IInterstitialAdResult>(Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service));
    // An interstitial has no reward to set, so Reward and Cancel end it alike. The cast gives the
    // null a pointer type, which `auto*` cannot deduce from a bare nullptr.
    return provider && close(*provider, static_cast<Ads::IRewardedAdResult*>(nullptr));
}

}  // namespace App
