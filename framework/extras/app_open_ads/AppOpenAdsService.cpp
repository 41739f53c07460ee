/*
 * Decides when an app-open ad is loaded and shown, from the configuration, the days since the
 * first launch and the time since the last ad. InitializeService reads the settings and dates,
 * subscribes to events and, with automatic showing on, can start the first attempt; a pause starts
 * another. An attempt asks for a load, polls readiness each frame and hands over to
 * ShowAdIfConditionsAreMet. When an ad is dismissed, OnAppOpenDismissed records the time in memory
 * and prefs and asks for the next one. Both dates use zero ticks for not known yet.
 */
#include "framework/extras/app_open_ads/AppOpenAdsService.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineWaits.h"
#include "framework/extras/app_open_ads/AppOpenAdsConfigNode.h"
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"
#include "framework/modules/applovin_max_provider/AlmaxInitializer.h"
#include "framework/modules/applovin_max_provider/MaxSdk.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/ApplicationInfo.h"
#include "platform/sdk/IMaxSdk.h"

namespace Lumora::Advertisements::AppOpenAds {

namespace {

using AppOpenAdsNode = Lumora::AppOpenAds::Configuration::AppOpenAdsConfigNode;

bool AppOpenDateUnset(const Engine::DateTime& value) { return value.Ticks() == 0; }

// Ticks from `since` to now; a time later than now counts as now (a clock set back).
std::int64_t AppOpenTicksSince(const Engine::DateTime& now, const Engine::DateTime& since) {
    return std::max<std::int64_t>(0, now.Ticks() - since.Ticks());
}

}  // namespace

// Without a world this is the zero date, which AppOpenTicksSince turns into no time elapsed.
Engine::DateTime AppOpenAdsService::Now() const {
    Engine::World* world = Core::World();
    return world != nullptr ? world->clock().Now() : Engine::DateTime();
}

bool AppOpenAdsService::IsEditor() const {
    Engine::World* world = Core::World();
    return world != nullptr && world->GetSystem<Platform::ApplicationInfo>().isEditor();
}

// The division drops the part day: 47 hours after the first launch is 1 day.
int AppOpenAdsService::DaysSinceInitialLaunch() const {
    return static_cast<int>(AppOpenTicksSince(Now(), initialLaunchDate) / Engine::TimeSpan::TicksPerDay);
}

// Capped at 2147483647, since a zero last-show date can make the span longer than an int32 holds
// in seconds.
std::int32_t AppOpenAdsService::TimeSinceLastShowInSeconds() const {
    const std::int64_t seconds = AppOpenTicksSince(Now(), lastSuccessfulShowTime) / Engine::TimeSpan::TicksPerSecond;
    return seconds > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                : static_cast<std::int32_t>(seconds);
}

std::int32_t AppOpenAdsService::MinimumTimeBetweenAds() const {
    return config ? std::max(0, config->minimumTimeBetweenAdOpenAdsInSeconds) : 20;
}

// Without a config there is no cooldown, but AdsDisabled is then true and stops loading and
// showing.
std::int32_t AppOpenAdsService::CooldownPeriodInDays() const {
    return config ? std::max(0, config->cooldownPeriodInDays) : 0;
}

std::string AppOpenAdsService::AppOpenAdUnitId() const { return almaxConfig ? almaxConfig->appOpenAdId : std::string(); }

bool AppOpenAdsService::AdsDisabled() const { return !config || !config->enableAppOpenAds; }

bool AppOpenAdsService::CooldownOver() const { return DaysSinceInitialLaunch() >= CooldownPeriodInDays(); }

// The cooldown counts in the editor too; past it the editor reports ready without an SDK.
bool AppOpenAdsService::IsAdReady() const {
    if (!CooldownOver()) return false;
    if (IsEditor()) return true;
    Platform::IMaxSdk* sdk = AppLovinMAX::MaxSdk::Current();
    return sdk != nullptr && sdk->IsAppOpenAdReady(AppOpenAdUnitId());
}

void AppOpenAdsService::ResetConditions() {
    if (Engine::World* world = Core::World()) {
        world->prefs().DeleteKey(AppOpenInitialLaunchDatePrefsKey);
        world->prefs().DeleteKey(AppOpenLastShowTimePrefsKey);
        world->prefs().Save();
    }
    // Zero makes the next TimeBetweenAdsOver look in prefs again, where the key is now gone.
    lastSuccessfulShowTime = Engine::DateTime();
}

void AppOpenAdsService::DisableAds(bool disable) {
    if (config) config->enableAppOpenAds = !disable;
}

void AppOpenAdsService::LoadAdIfConditionsAreMet() {
    // IsAdReady is also false during the cooldown, so the cooldown needs its own test here.
    if (IsEditor() || AdsDisabled() || IsAdReady() || !CooldownOver()) return;
    if (Platform::IMaxSdk* sdk = AppLovinMAX::MaxSdk::Current()) sdk->LoadAppOpenAd(AppOpenAdUnitId());
}

bool AppOpenAdsService::TimeBetweenAdsOver() {
    const Engine::DateTime now = Now();
    if (AppOpenDateUnset(lastSuccessfulShowTime)) {
        const std::string text = Core::World() != nullptr ? Core::World()->prefs().GetString(AppOpenLastShowTimePrefsKey)
                                                          : std::string();
        // No stored text means no ad was shown yet: the date stays zero and the elapsed time is
        // far above the minimum. Unreadable text instead costs a full wait from now.
        if (!text.empty() && !Engine::TextFormat::TryParseInvariant(text, lastSuccessfulShowTime)) {
            Log::Warning("[AppOpenAdsService] Unreadable " + std::string(AppOpenLastShowTimePrefsKey) + " '" + text +
                         "': the last app open ad counts as shown now.");
            lastSuccessfulShowTime = now;
        }
    }
    // Strictly greater: with a minimum of 20, exactly 20 seconds is not enough. The cast keeps the
    // product in 64 bits.
    return AppOpenTicksSince(now, lastSuccessfulShowTime) >
           static_cast<std::int64_t>(MinimumTimeBetweenAds()) * Engine::TimeSpan::TicksPerSecond;
}

void AppOpenAdsService::ShowAdIfConditionsAreMet() {
    if (AdsDisabled()) return;
    if (!IsAdReady()) LoadAdIfConditionsAreMet();
    if (!TimeBetweenAdsOver()) {
        Log::InfoFormat("App Open Ad not shown. Time between ads not over. Time since last show: {0}",
                        TimeSinceLastShowInSeconds());
        return;
    }
    Log::Info("Showing App Open Ad");
    // The editor has no ad to dismiss, so the show counts as finished at once and starts the
    // minimum wait.
    if (IsEditor()) {
        OnAppOpenDismissed();
        return;
    }
    if (Platform::IMaxSdk* sdk = AppLovinMAX::MaxSdk::Current()) sdk->ShowAppOpenAd(AppOpenAdUnitId(), {}, {});
}

void AppOpenAdsService::WriteDate(const char* key, const Engine::DateTime& value) {
    Engine::World* world = Core::World();
    if (world == nullptr) return;
    world->prefs().SetString(key, Engine::TextFormat::FormatInvariant(value));
    // Saved at once, so the date outlives a session that ends abruptly.
    world->prefs().Save();
}

void AppOpenAdsService::OnAppOpenDismissed() {
    lastSuccessfulShowTime = Now();
    WriteDate(AppOpenLastShowTimePrefsKey, lastSuccessfulShowTime);
    LoadAdIfConditionsAreMet();
}

void AppOpenAdsService::ReadInitialLaunchDate() {
    Engine::World* world = Core::World();
    const std::string text = world != nullptr ? world->prefs().GetString(AppOpenInitialLaunchDatePrefsKey) : std::string();
    // A readable stored date ends the search here; otherwise this launch becomes the first and is
    // stored, so the cooldown runs from it.
    if (!text.empty() && Engine::TextFormat::TryParseInvariant(text, initialLaunchDate)) return;
    if (!text.empty())
        Log::Warning("[AppOpenAdsService] Unreadable " + std::string(AppOpenInitialLaunchDatePrefsKey) + " '" + text +
                     "': the first launch is now, the cooldown starts again.");
    initialLaunchDate = Now();
    WriteDate(AppOpenInitialLaunchDatePrefsKey, initialLaunchDate);
}

void AppOpenAdsService::InitializeService() {
    almaxConfig = AppLovinMAX::AlmaxConfigNode::Read();
    if (auto configuration = Core::Config()) config = configuration->GetConfigNode<AppOpenAdsNode>(AppOpenAdsNode::ConfigKey);
    // From here to DeinitializeService config is set, so the code below reads it without a check.
    if (!config) config = std::make_shared<AppOpenAdsNode>();
    host = Core::GetService<Host::IEngineHostService>();
    if (config->launchTimeoutSeconds < 0.0f)
        Log::Warning("[AppOpenAdsService] launchTimeoutSeconds is negative: read as 0.");
    if (config->cooldownPeriodInDays < 0) Log::Warning("[AppOpenAdsService] cooldownPeriodInDays is negative: read as 0.");
    if (config->minimumTimeBetweenAdOpenAdsInSeconds < 0)
        Log::Warning("[AppOpenAdsService] minimumTimeBetweenAdOpenAdsInSeconds is negative: read as 0.");
    if (AppOpenAdUnitId().empty()) Log::Warning("[AppOpenAdsService] No appOpenAdId in AlmaxConfigNode: its loads fail.");

    if (AppOpenDateUnset(initialLaunchDate)) ReadInitialLaunchDate();
    if (host) pauseSubscription = host->ApplicationPause().Subscribe([this](bool paused) { OnApplicationPause(paused); });
    // Once, whatever starts the SDK: every dismissal is recorded, so the
    // minimum time between ads holds for ads shown later in the session too.
    if (Platform::IMaxSdk* sdk = AppLovinMAX::MaxSdk::Current())
        dismissedSubscription =
            sdk->AppOpen().OnAdHiddenEvent.Subscribe([this](const std::string&, const Platform::MaxAdInfo*) { OnAppOpenDismissed(); });
    // Started before the SDK initialization is requested below, so any time that takes counts
    // against the launch timeout.
    if (config->showAppOpenAdsAutomatically && config->showOnColdLaunch) StartLaunchAttempt(config->launchTimeoutSeconds);
    if (config->enableAppOpenAds && CooldownOver()) {
        // The initializer may call back after the service is destroyed; the flag is tested before
        // this is used.
        std::weak_ptr<bool> alive = alive_;
        AppLovinMAX::AlmaxInitializer::EnsureInitialization([this, alive] {
            if (!alive.expired()) LoadAdIfConditionsAreMet();
        });
    }
}

void AppOpenAdsService::DeinitializeService() {
    pauseSubscription.Reset();
    if (host && showOnLaunchRoutine.IsRunning()) host->StopRoutine(showOnLaunchRoutine);
    showOnLaunchRoutine = {};
    // With config gone AdsDisabled is true, so a late callback neither loads nor shows.
    config = nullptr;
    almaxConfig = nullptr;
}

void AppOpenAdsService::OnApplicationPause(bool paused) {
    if (paused && config && config->showAppOpenAdsAutomatically) StartLaunchAttempt(config->launchTimeoutSeconds);
}

// One attempt at a time: a new one stops the old and starts its timeout from zero. A negative
// timeout becomes 0.
void AppOpenAdsService::StartLaunchAttempt(float timeoutSeconds) {
    if (!host) return;
    if (showOnLaunchRoutine.IsRunning()) host->StopRoutine(showOnLaunchRoutine);
    showOnLaunchRoutine = host->StartRoutine(AttemptToShowOnLaunch(std::max(0.0f, timeoutSeconds)));
}

Engine::Routine AppOpenAdsService::AttemptToShowOnLaunch(float timeout) {
    Engine::World* world = Core::World();
    if (world == nullptr) co_return;
    // The host's routine can outlive a framework torn down without stopping it.
    const std::weak_ptr<bool> alive = alive_;
    // Real time: a paused or slowed game does not stretch the wait.
    const double start = world->time().realtimeSinceStartup();
    LoadAdIfConditionsAreMet();
    // Readiness is tested before the first wait, so a ready ad shows in the same frame; with a
    // timeout of 0 the body never runs and the attempt ends after the load request.
    while (world->time().realtimeSinceStartup() - start < static_cast<double>(timeout)) {
        if (IsAdReady()) {
            // The attempt ends here even if the minimum time since the last ad keeps it from
            // showing.
            ShowAdIfConditionsAreMet();
            co_return;
        }
        co_await Engine::NextFrame();
        if (alive.expired()) co_return;
    }
    Log::InfoFormat("Attempt to show App Open Ad timeout without showing an ad. Timeout: {0}", timeout);
}

}  // namespace Lumora::Advertisements::AppOpenAds
