#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/time/DateTime.h"
#include "engine/time/Routine.h"
#include "framework/modules/advertisements_interface/IAppOpenAdsService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::Host {
class IEngineHostService;
}
namespace Lumora::Advertisements::AppLovinMAX {
class AlmaxConfigNode;
}
namespace Lumora::AppOpenAds::Configuration {
class AppOpenAdsConfigNode;
}

namespace Lumora::Advertisements::AppOpenAds {

// App-open ads through the mediation SDK: one try on a cold launch, one at
// every pause, and on request; each gated by a first-use cooldown in whole
// days and a minimum time between two shown ads, both kept in the prefs.
class AppOpenAdsService : public CoreService, public virtual IAppOpenAdsService {
public:
    static constexpr const char* AppOpenInitialLaunchDatePrefsKey = "AppOpenInitialLaunchDate";
    static constexpr const char* AppOpenLastShowTimePrefsKey = "LastAppOpenAdShowTime";

    bool AdsDisabled() const override;
    bool IsAdReady() const override;
    void ResetConditions() override;
    void DisableAds(bool disable) override;
    void ShowAdIfConditionsAreMet() override;
    void LoadAdIfConditionsAreMet() override;

    // What the tester panel shows.
    int DaysSinceInitialLaunch() const;
    std::int32_t TimeSinceLastShowInSeconds() const;
    std::int32_t MinimumTimeBetweenAds() const;
    std::int32_t CooldownPeriodInDays() const;
    std::string AppOpenAdUnitId() const;
    bool LaunchAttemptRunning() const { return showOnLaunchRoutine.IsRunning(); }

    // Starts a launch attempt, stopping the one still running.
    void StartLaunchAttempt(float timeoutSeconds);

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    Engine::DateTime Now() const;
    bool IsEditor() const;
    bool CooldownOver() const;
    bool TimeBetweenAdsOver();
    void ReadInitialLaunchDate();
    void WriteDate(const char* key, const Engine::DateTime& value);
    void OnApplicationPause(bool paused);
    void OnAppOpenDismissed();
    Engine::Routine AttemptToShowOnLaunch(float timeout);

    std::shared_ptr<Lumora::AppOpenAds::Configuration::AppOpenAdsConfigNode> config;
    std::shared_ptr<AppLovinMAX::AlmaxConfigNode> almaxConfig;
    std::shared_ptr<Host::IEngineHostService> host;
    Engine::DateTime lastSuccessfulShowTime;
    Engine::DateTime initialLaunchDate;
    Engine::RoutineHandle showOnLaunchRoutine;
    Engine::Subscription pauseSubscription;
    Engine::Subscription dismissedSubscription;
    // Tells the SDK start's callback whether this service is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Lumora::Advertisements::AppOpenAds
