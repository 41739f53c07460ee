/*
 * Connects the game to the ad facade and the analytics services through one surviving instance. A
 * request stores its placement, and for a rewarded video its callback, then asks the facade to
 * show the ad; the facade's events later finish the job by paying the callback, restoring sound,
 * counting and logging. Only the surviving instance starts the facade and subscribes to it. Custom
 * events go out to both Firebase and Facebook.
 */
#include "game/sdk/OrvexManager.h"

#include <map>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/IAppOpenAdsService.h"
#include "framework/modules/services_facade/Core.h"
#include "game/core/AudioManager.h"
#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "platform/sdk/SocialSdk.h"

namespace Game {
namespace {

void SilenceGameForAd() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ForceStopSound();
}

void RestoreGameSoundAfterAd() {
    if (AudioManager* audio = AudioManager::Instance()) audio->RestoreSound();
}

}  // namespace

// A duplicate destroys its own object and returns before touching INSTANCE, so the first instance
// keeps its subscriptions and pending callback.
void OrvexManager::Awake() {
    if (INSTANCE != nullptr && INSTANCE != this) {
        world().Destroy(gameObject());
        return;
    }
    INSTANCE = this;
    world().DontDestroyOnLoad(gameObject());
}

// Checked again because a duplicate's object, already marked for destruction in Awake, must not
// start the SDK a second time.
void OrvexManager::Start() {
    if (INSTANCE == this) InitializeOrvex();
}

// Relies on Awake having set INSTANCE first. The subscribed_ flag keeps each handler registered
// once; a second registration could count one ad twice. Every Add here needs its matching Remove
// in OnDisable.
void OrvexManager::OnEnable() {
    if (INSTANCE != this || subscribed_) return;
    subscribed_ = true;
    using Lumora::Orvex;
    Orvex::VideoSuccessEvent.Add(this, &OrvexManager::OnVideoSuccess);
    Orvex::InterstitialCloseEvent.Add(this, &OrvexManager::OnInterstitialClose);
    Orvex::InterstitialFailEvent.Add(this, &OrvexManager::OnInterstitialFail);
    Orvex::VideoDisplayEvent.Add(this, &OrvexManager::OnVideoDisplay);
    Orvex::InterstitialDisplayEvent.Add(this, &OrvexManager::OnInterstitialDisplay);
    Orvex::VideoCancelEvent.Add(this, &OrvexManager::OnVideoCancel);
    Orvex::VideoFailEvent.Add(this, &OrvexManager::OnVideoFail);
}

void OrvexManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    using Lumora::Orvex;
    Orvex::VideoSuccessEvent.Remove(this, &OrvexManager::OnVideoSuccess);
    Orvex::InterstitialCloseEvent.Remove(this, &OrvexManager::OnInterstitialClose);
    Orvex::InterstitialFailEvent.Remove(this, &OrvexManager::OnInterstitialFail);
    Orvex::VideoDisplayEvent.Remove(this, &OrvexManager::OnVideoDisplay);
    Orvex::InterstitialDisplayEvent.Remove(this, &OrvexManager::OnInterstitialDisplay);
    Orvex::VideoCancelEvent.Remove(this, &OrvexManager::OnVideoCancel);
    Orvex::VideoFailEvent.Remove(this, &OrvexManager::OnVideoFail);
}

// Calling OnDisable again is harmless: subscribed_ is already false if it ran before. INSTANCE is
// cleared only by its owner, so a dying duplicate does not erase the live one.
void OrvexManager::OnDestroy() {
    OnDisable();
    if (INSTANCE == this) INSTANCE = nullptr;
}

void OrvexManager::InitializeOrvex() { Lumora::Orvex::StartOrvex(world()); }

// The callback gets false at once when no video is ready, and true later from OnVideoSuccess. A
// video that is cancelled or fails drops the callback without calling it, so callers must not wait
// for an answer in those cases.
void OrvexManager::ShowRewardAds(std::string_view placement, std::function<void(bool)> callback) {
    if (!IsRVReady(placement)) {
        if (callback) callback(false);
        return;
    }
    // Both are stored before the facade call, so an event raised during that call already finds
    // them.
    _placeMentRV = std::string(placement);
    action = std::move(callback);
    Lumora::Orvex::ShowRewarded(placement);
}

bool OrvexManager::IsRVReady(std::string_view placement) const { return Lumora::Orvex::IsRewardedReady(placement, false); }

void OrvexManager::ShowInterstitialAd(std::string_view placement) {
    if (IsInterstitialReady(placement)) {
        _placeMentInter = std::string(placement);
        Lumora::Orvex::ShowInterstitial(placement);
    }
    // Written whether or not an interstitial was ready, so this line does not prove that one was
    // shown.
    Engine::Log::Info("MiniGame Interstitial : " + std::string(placement), name());
}

bool OrvexManager::IsInterstitialReady(std::string_view placement) const {
    return Lumora::Orvex::IsInterstitialReady(placement);
}

void OrvexManager::ShowBanner(bool show) {
    if (show) {
        Lumora::Orvex::ShowBanner();
        Engine::Log::Error("BANNER ADS SHOW---------", name());
    } else {
        Lumora::Orvex::HideBanner();
        Engine::Log::Error("BANNER ADS HIDE---------", name());
    }
}

void OrvexManager::HideBanner() { Lumora::Orvex::HideBanner(); }

// Gathers the given parameters in a map, so two with the same key collapse into one and the second
// value wins. Each service is looked up per call; without Firebase that half is skipped, while a
// missing Facebook service falls back to the platform's SocialSdk.
void OrvexManager::LogEvent(std::string_view eventName, std::optional<Parameter> first, std::optional<Parameter> second) {
    std::map<std::string, std::string> parameters;
    for (const std::optional<Parameter>& parameter : {first, second})
        if (parameter) parameters[parameter->first] = parameter->second;
    if (auto firebase = ::Core::GetService<Lumora::Firebase::IFirebaseService>()) {
        if (parameters.empty()) {
            firebase->LogEvent(eventName);
        } else {
            Lumora::Firebase::FirebaseParameters typed;
            for (const auto& [key, value] : parameters) typed.TryAdd(key, value);
            firebase->LogEvent(eventName, typed);
        }
    }
    // Through the service, so the game's events wait for the SDK and the legal consent like its own.
    Platform::SocialSdk::Parameters social(parameters.begin(), parameters.end());
    if (auto facebook = ::Core::GetService<Lumora::Facebook::IFacebookService>())
        facebook->LogEvent(eventName, std::nullopt, social);
    else
        world().GetSystem<Platform::SocialSdk>().LogAppEvent(eventName, std::nullopt, social);
}

// Stage 2, level 5 is sent as stage_start with stage "2" and level "5"; the numbers travel as
// text.
void OrvexManager::Event_StageLevelStart(int stage, int level) {
    LogEvent("stage_start", Parameter{"stage", std::to_string(stage)}, Parameter{"level", std::to_string(level)});
}

void OrvexManager::Event_StageLevelEnd(int stage, int level) {
    LogEvent("stage_end", Parameter{"stage", std::to_string(stage)}, Parameter{"level", std::to_string(level)});
}

void OrvexManager::Event_AdWatched(std::string_view eventName) {
    Engine::Log::Info("Ad Watched event: " + std::string(eventName), name());
    LogEvent(eventName);
}

void OrvexManager::OnSplashScreenHidden() {
    Engine::Log::Info("Focus Splash Hidden", name());
    AllowAppOpenAd();
}

void OrvexManager::ApplicationFocus(bool focus) {
    Engine::Log::Info(std::string("Focus : ") + (focus ? "True" : "False"), name());
    if (!focus) AllowAppOpenAd();
}

// Ads are enabled before the request, and the service's own conditions then decide whether one
// appears. Does nothing when the service is absent.
void OrvexManager::AllowAppOpenAd() {
    auto appOpen = ::Core::GetService<Lumora::IAppOpenAdsService>();
    if (!appOpen) return;
    appOpen->DisableAds(false);
    appOpen->ShowAdIfConditionsAreMet();
}

std::string OrvexManager::AppInstanceId() const { throw std::logic_error(NotImplementedMessage); }

bool OrvexManager::IsInitialized() const { throw std::logic_error(NotImplementedMessage); }

void OrvexManager::OnVideoDisplay() { SilenceGameForAd(); }

void OrvexManager::OnInterstitialDisplay() { SilenceGameForAd(); }

void OrvexManager::OnVideoSuccess() {
    CountWatchedAd();
    // One video pays one offer: a later success without a new request pays nothing.
    if (std::function<void(bool)> callback = std::exchange(action, nullptr)) callback(true);
    // The event name carries the placement: a placement "shop" logs rv_shop. Clearing it
    // afterwards keeps a repeated success from logging again.
    if (!_placeMentRV.empty()) LogEvent("rv_" + _placeMentRV);
    _placeMentRV.clear();
}

// Closing counts as watching; interstitials have no callback to pay.
void OrvexManager::OnInterstitialClose() {
    CountWatchedAd();
    if (!_placeMentInter.empty()) LogEvent("interstitial_" + _placeMentInter);
    _placeMentInter.clear();
}

// The pending callback is dropped, so a cancelled video cannot be paid by a later success event.
void OrvexManager::OnVideoCancel() {
    action = nullptr;
    RestoreGameSoundAfterAd();
}

void OrvexManager::OnVideoFail() {
    action = nullptr;
    RestoreGameSoundAfterAd();
}

void OrvexManager::OnInterstitialFail() {
    Engine::Log::Info("Intertitial Fail", name());
    RestoreGameSoundAfterAd();
}

// Shared by rewarded videos and interstitials: six of one and four of the other reach 10 and log
// ads_watched_10. The count rises by one per call, so the equality tests hit each milestone once
// per instance; 40 is not a milestone. Sound is restored here for both kinds of ad.
void OrvexManager::CountWatchedAd() {
    ++counter;
    Engine::Log::Info("Ad Watched Counter: " + std::to_string(counter), name());
    if (counter == 10 || counter == 20 || counter == 30 || counter == 50)
        Event_AdWatched("ads_watched_" + std::to_string(counter));
    RestoreGameSoundAfterAd();
}

}  // namespace Game
