#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"

namespace Game {

// The game's side of the publisher's SDK facade: starts it, turns the game's
// ad requests into facade calls, silences the game while an ad shows and
// gives the sound back when it ends, counts watched ads and reports ad
// milestones. Lives across scene loads; the first one wins, a later one
// destroys its own object.
class OrvexManager : public Engine::Component {
public:
    static inline OrvexManager* INSTANCE = nullptr;
    static OrvexManager* Instance() { return INSTANCE; }

    static constexpr const char* NotImplementedMessage = "The method or operation is not implemented.";

    using Parameter = std::pair<std::string, std::string>;

    // The callback of the last rewarded request. Taken before it is called,
    // so one video pays one offer; a request while a video shows replaces it.
    std::function<void(bool)> action;
    std::string _placeMentRV;
    std::string _placeMentInter;
    // Ads watched since the application started; not saved.
    int counter = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitializeOrvex();
    void ShowRewardAds(std::string_view placement, std::function<void(bool)> callback);
    bool IsRVReady(std::string_view placement) const;
    void ShowInterstitialAd(std::string_view placement);
    void ShowInterstitial_OnTimeInterval(std::string_view placement) { ShowInterstitialAd(placement); }
    bool IsInterstitialReady(std::string_view placement) const;
    void ShowBanner(bool show);
    void HideBanner();

    void LogEvent(std::string_view name, std::optional<Parameter> first = std::nullopt,
                  std::optional<Parameter> second = std::nullopt);
    void Event_StageLevelStart(int stage, int level);
    void Event_StageLevelEnd(int stage, int level);
    void Event_AdWatched(std::string_view name);
    void OnSplashScreenHidden();
    void ApplicationFocus(bool focus);

    // Not supported by the facade: both throw std::logic_error.
    std::string AppInstanceId() const;
    bool IsInitialized() const;

private:
    void OnVideoDisplay();
    void OnInterstitialDisplay();
    void OnVideoSuccess();
    void OnInterstitialClose();
    void OnVideoCancel();
    void OnVideoFail();
    void OnInterstitialFail();
    void CountWatchedAd();
    void AllowAppOpenAd();

    bool subscribed_ = false;
};

}  // namespace Game
