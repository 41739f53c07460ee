/*
 * Runs the scene's advertisements: rewarded videos, interstitials and the banner go through
 * OrvexManager, while the timed break only switches on a scene object. Start launches the break
 * cycle and then raises the scene's start event; two routine handles keep each timer single and
 * let it be stopped. Both timers check the stored tutorial flag when their wait ends, not when
 * they start. The banner flag is set or cleared before the game manager is asked to adjust its UI.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GameManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/sdk/OrvexManager.h"

namespace Game {

void AdsManager::Awake() {
    if (instance == nullptr) instance = this;
}

void AdsManager::Start() {
    if (instance != this) return;
    StartShowingIntersititalAds();
    OnSceneStart.Invoke();
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdsManager::AllTutorialsDone() const { return world().prefs().GetInt(FTUEManager::AllFTUEDone, 0) == 1; }

void AdsManager::ShowRewardAd(std::function<void(bool)> callback) {
    if (OrvexManager* orvex = OrvexManager::Instance()) {
        orvex->ShowRewardAds(RewardedPlacement, std::move(callback));
        return;
    }
    // An empty std::function throws when called, so this test lets a caller pass none.
    if (callback) callback(false);
}

void AdsManager::RequestRewardAd(std::function<void(bool)> callback) {
    if (AdsManager* ads = Instance()) ads->ShowRewardAd(std::move(callback));
    else if (callback) callback(false);
}

void AdsManager::StartShowingIntersititalAds() {
    // Stops a running cycle first, or two cycles would open breaks side by side.
    if (IntersitialAdCoroutine) StopRoutine(IntersitialAdCoroutine);
    IntersitialAdCoroutine = StartRoutine(IntersitialAdCycle());
}

Engine::Routine AdsManager::IntersitialAdCycle() {
    for (;;) {
        co_await Engine::Seconds(interAdsTempDelay);
        // Checked once per break: tutorials still running end the cycle for this run.
        if (!AllTutorialsDone()) co_return;
        if (coffeeIntersitialObj) coffeeIntersitialObj->SetActive(true);
        // Kept in the member: the first wait is 1200 seconds, later ones intersitialAdsDelay, and
        // a cycle restarted after a break also uses the latter.
        interAdsTempDelay = intersitialAdsDelay;
    }
}

void AdsManager::ShowIntersitialADs() {
    if (OrvexManager* orvex = OrvexManager::Instance()) orvex->ShowInterstitialAd(InterstitialPlacement);
}

void AdsManager::DisableIntersitialAds() {
    if (IntersitialAdCoroutine) StopRoutine(IntersitialAdCoroutine);
    IntersitialAdCoroutine = {};
    if (coffeeIntersitialObj) coffeeIntersitialObj->SetActive(false);
}

void AdsManager::StartShowingBannerAds() {
    if (displayingBannerAD || BannerAdCoroutine) return;
    BannerAdCoroutine = StartRoutine(BannerAdTimer());
}

Engine::Routine AdsManager::BannerAdTimer() {
    co_await Engine::Seconds(BannerDelay);
    // Cleared before the checks, so a timer that ends without a banner can be started again; a set
    // handle would block StartShowingBannerAds.
    BannerAdCoroutine = {};
    OrvexManager* orvex = OrvexManager::Instance();
    if (!AllTutorialsDone() || orvex == nullptr) co_return;
    orvex->ShowBanner(true);
    displayingBannerAD = true;
    if (GameManager* game = GameManager::Instance()) game->AdjustUIForBannerAD();
}

void AdsManager::DisableBannerAds() {
    if (BannerAdCoroutine) StopRoutine(BannerAdCoroutine);
    BannerAdCoroutine = {};
    if (OrvexManager* orvex = OrvexManager::Instance()) orvex->HideBanner();
    displayingBannerAD = false;
    if (GameManager* game = GameManager::Instance()) game->AdjustUIForBannerAD();
}

void AdsManager::ShowLoadingPopUp() {
    Engine::CanvasGroup* group = loadingPopUp.Get();
    if (group == nullptr) return;
    // Ends a hide still fading, which would otherwise pull the alpha back down.
    Engine::Tweens::Kill(*group);
    group->gameObject().SetActive(true);
    group->SetAlpha(0.0f);
    Engine::Tweens::DOFade(*group, 1.0f, LoadingFadeSeconds);
}

void AdsManager::HideLoadingPopUp() {
    Engine::CanvasGroup* group = loadingPopUp.Get();
    if (group == nullptr) return;
    Engine::Tweens::Kill(*group);
    // The fade outlives this call and the group may be destroyed meanwhile, so the callback holds
    // a Ref and tests it.
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    Engine::Tweens::DOFade(*group, 0.0f, LoadingFadeSeconds).OnComplete([groupRef] {
        if (groupRef) groupRef->gameObject().SetActive(false);
    });
}

void AdsManager::RV_WATCHED() { GameAnalyticsController::NewDesignEvent(world(), "rv_watched"); }

void AdsManager::IS_WATCHED() { GameAnalyticsController::NewDesignEvent(world(), "is_watched"); }

void AdsManager::RV_EVENT(std::string_view eventName) {
    GameAnalyticsController::NewDesignEvent(world(), "rv_" + std::string(eventName));
}

void AdsManager::LogEvent(std::string_view eventName, std::optional<Field> first, std::optional<Field> second) {
    std::string fields;
    // A pair of level and 3 adds " level=3"; absent fields add nothing, and with none the log line
    // is skipped.
    for (const std::optional<Field>& field : {first, second})
        if (field) fields += " " + field->first + "=" + field->second;
    if (!fields.empty()) Engine::Log::Info("Analytics event " + std::string(eventName) + ":" + fields, name());
    GameAnalyticsController::NewDesignEvent(world(), eventName);
}

}  // namespace Game
