/*
 * Looks up the ad service and its controllers on demand, keeps what it finds, and turns controller
 * events into the static events of Orvex. BindAdEvents stores its subscriptions in bound_, and
 * Unbind drops them together with the cached pointers, so that a later bind looks everything up
 * again. The readiness queries also act: when no ad is ready, they ask the controller to prepare
 * one.
 */
#include "framework/garnisher/orvex_facade/OrvexAdControllers.h"

#include <algorithm>

#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora {

namespace Ads = Advertisements;

std::shared_ptr<Ads::IAdvertisementsService> OrvexAdControllers::AdService() {
    // Only a found service is kept. A null answer is looked up again at the next call, so a
    // service that comes up later is still picked up; once found, it stays until Unbind.
    if (!adService_) adService_ = ::Core::GetService<Ads::IAdvertisementsService>();
    return adService_;
}

std::shared_ptr<Ads::IInterstitialController> OrvexAdControllers::InterstitialController() {
    if (!interstitial_)
        if (auto service = AdService()) interstitial_ = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*service);
    return interstitial_;
}

std::shared_ptr<Ads::IRewardedController> OrvexAdControllers::RewardedController() {
    if (!rewarded_)
        if (auto service = AdService()) rewarded_ = Ads::AdvertisementsServiceExtensions::GetRewardedController(*service);
    return rewarded_;
}

std::shared_ptr<Ads::IBannerController> OrvexAdControllers::BannerController() {
    if (!banner_)
        if (auto service = AdService()) banner_ = Ads::AdvertisementsServiceExtensions::GetBannerController(*service);
    return banner_;
}

void OrvexAdControllers::BindAdEvents() {
    // Dropping earlier subscriptions first keeps a second bind from raising each facade event
    // twice for one ad.
    bound_.clear();
    // A controller that is absent now is skipped, and its events stay unbound until BindAdEvents
    // runs again.
    if (auto interstitial = InterstitialController()) {
        bound_.push_back(interstitial->Finished().Subscribe([](const std::shared_ptr<Ads::IInterstitialAdResult>& result) {
            if (result == nullptr) Log::Warning("Orvex :: interstitial finished without a result");
            // Only a success counts as a close. A null result and a failed one both fall through
            // to the log line and raise nothing here; InterstitialFailEvent comes from ShowFailed
            // below.
            if (result != nullptr && result->WasSuccess()) {
                Orvex::InterstitialCloseEvent.Invoke();
                return;
            }
            Log::Info("Not invoking events on finish as the ad failed");
        }));
        bound_.push_back(interstitial->Showing().Subscribe([] { Orvex::InterstitialDisplayEvent.Invoke(); }));
        bound_.push_back(interstitial->Clicked().Subscribe([] { Orvex::InterstitialClickEvent.Invoke(); }));
        bound_.push_back(interstitial->ShowFailed().Subscribe([] { Orvex::InterstitialFailEvent.Invoke(); }));
    }
    if (auto rewarded = RewardedController()) {
        bound_.push_back(rewarded->Ready().Subscribe([] {}));
        bound_.push_back(rewarded->Clicked().Subscribe([] { Orvex::VideoClickEvent.Invoke(); }));
        // Each finish raises exactly one event. Null or unsuccessful gives VideoFailEvent,
        // successful and rewarded gives VideoSuccessEvent, and WasSuccess() true with
        // WasRewarded() false gives VideoCancelEvent.
        bound_.push_back(rewarded->Finished().Subscribe([](const std::shared_ptr<Ads::IRewardedAdResult>& result) {
            // A show without a result did not succeed: the game hears a failure.
            if (result == nullptr) {
                Log::Warning("Orvex :: rewarded video finished without a result; told as a failure");
                Orvex::VideoFailEvent.Invoke();
            } else if (!result->WasSuccess()) {
                Orvex::VideoFailEvent.Invoke();
            } else if (result->WasRewarded()) {
                Orvex::VideoSuccessEvent.Invoke();
            } else {
                Orvex::VideoCancelEvent.Invoke();
            }
        }));
        bound_.push_back(rewarded->Showing().Subscribe([] { Orvex::VideoDisplayEvent.Invoke(); }));
    }
    if (auto banner = BannerController()) {
        bound_.push_back(banner->Showing().Subscribe([] { Orvex::BannerDisplayEvent.Invoke(); }));
        // The facade has no banner failure event.
        bound_.push_back(banner->ShowFailed().Subscribe([] {}));
    }
}

void OrvexAdControllers::Unbind() {
    // Subscriptions go first, while the controllers they belong to are still held.
    bound_.clear();
    interstitial_.reset();
    rewarded_.reset();
    banner_.reset();
    adService_.reset();
}

bool OrvexAdControllers::IsRewardedReady(const std::string& placement) {
    auto rewarded = RewardedController();
    if (!rewarded) {
        TellMissing("rewarded controller");
        return false;
    }
    if (rewarded->IsReady()) return true;
    // Runs at every call while no ad is ready, so a game that polls readiness repeats the prepare.
    // The second IsReady() picks up an ad that became ready during the call; otherwise a later
    // poll finds it.
    rewarded->Prepare(placement);
    return rewarded->IsReady();
}

bool OrvexAdControllers::IsInterstitialReady(const std::string& placement) {
    auto interstitial = InterstitialController();
    if (!interstitial) {
        TellMissing("interstitial controller");
        return false;
    }
    if (interstitial->IsReady()) return true;
    interstitial->Prepare(placement);
    return interstitial->IsReady();
}

void OrvexAdControllers::StartCachingInterstitial() {
    // Prepares even when an interstitial is ready, unlike IsInterstitialReady.
    if (auto interstitial = InterstitialController()) interstitial->Prepare(std::string("StartCachingInterstitial"));
    else TellMissing("interstitial controller");
}

void OrvexAdControllers::TellMissing(const std::string& what) {
    // Each name is told once in this object's life, so polling does not flood the log; Unbind
    // leaves the list as it is.
    if (std::find(missingTold_.begin(), missingTold_.end(), what) != missingTold_.end()) return;
    missingTold_.push_back(what);
    // The caller has just tried the look-up, so an empty adService_ means the service itself is
    // missing, and the text then reads "no rewarded controller (no ad service)".
    Log::Warning("Orvex :: no " + what + (adService_ ? "" : " (no ad service)") + "; the facade answers not ready");
}

}  // namespace Lumora
