#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

// The game's single entry to advertisements, one per scene: rewarded videos
// for the offers, the interstitial break every so often once the tutorials
// are done, and the banner after its first seconds. Whether the banner
// shows is read by the game manager's safe-area offset.
class AdsManager : public Engine::Component {
public:
    static inline AdsManager* instance = nullptr;
    static AdsManager* Instance() { return instance; }

    static constexpr const char* RewardedPlacement = "rv_video";
    static constexpr const char* InterstitialPlacement = "level_ads";
    static constexpr float FirstInterstitialDelay = 1200.0f;
    static constexpr float BannerDelay = 10.0f;
    static constexpr float LoadingFadeSeconds = 0.2f;

    // --- scene values ---
    Engine::Ref<Engine::CanvasGroup> loadingPopUp;
    Engine::Ref<Engine::GameObject> coffeeIntersitialObj;
    float intersitialAdsDelay = 0.0f;
    // Run when the scene starts (the banner timer is bound here).
    Engine::SceneEvent<> OnSceneStart;

    bool displayingBannerAD = false;
    Engine::RoutineHandle IntersitialAdCoroutine;
    Engine::RoutineHandle BannerAdCoroutine;
    float interAdsTempDelay = FirstInterstitialDelay;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The callback gets true only after a watched, rewarded video; false at
    // once when none is ready (or there is no SDK bridge).
    void ShowRewardAd(std::function<void(bool)> callback);
    // ShowRewardAd of the scene's instance; false at once without one.
    static void RequestRewardAd(std::function<void(bool)> callback);
    void StartShowingIntersititalAds();
    void ShowIntersitialADs();
    void DisableIntersitialAds();
    void StartShowingBannerAds();
    void DisableBannerAds();
    void ShowLoadingPopUp();
    void HideLoadingPopUp();

    void RV_WATCHED();
    void IS_WATCHED();
    void RV_EVENT(std::string_view eventName);
    using Field = std::pair<std::string, std::string>;
    // The analytics platform's design events carry no custom fields: the
    // fields are written to the log beside the event.
    void LogEvent(std::string_view eventName, std::optional<Field> first = std::nullopt,
                  std::optional<Field> second = std::nullopt);

private:
    Engine::Routine IntersitialAdCycle();
    Engine::Routine BannerAdTimer();
    bool AllTutorialsDone() const;
};

}  // namespace Game
