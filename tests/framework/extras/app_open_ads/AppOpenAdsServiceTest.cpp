/*
 * Checks when app-open ads load and show, using a scripted MAX SDK and a fake clock. Each table
 * row starts the service on a prepared preference store, moves the clock or raises SDK events,
 * then reads the recorded SDK calls, the log and the two stored dates. The launch date drives the
 * cooldown and the last show date drives the gap between ads. All rows run on one fixture object,
 * so a row must replace the hook and service left by the row before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "framework/extras/app_open_ads/AppOpenAdsService.h"
#include "platform/device/ApplicationInfo.h"
#include "tests/framework/applovin_max_provider/MaxTestSupport.h"

namespace MaxTests {
namespace {

using Lumora::Advertisements::AppOpenAds::AppOpenAdsService;
using SdkFormat = Platform::ScriptedMaxSdk::Format;
// Preference keys the service reads and writes itself; the dates under them are stored as
// invariant text, so expected values go through FormatInvariant too.
constexpr const char* AppOpenLaunchKey = "AppOpenInitialLaunchDate";
constexpr const char* AppOpenShowKey = "LastAppOpenAdShowTime";

class AppOpenAdsServiceTest : public MaxFramework {
public:
    // The service on a store whose first launch was `daysAgo` days ago (none: a first launch).
    void Launch(int daysAgo, const std::string& node = "", bool editor = false) {
        // The dates have to be in the store before the service first reads them, so they are
        // written from the hook and not after Start. Captures are by value because the hook
        // outlives this call.
        beforeSetUp = [daysAgo, editor](Engine::Testing::TestWorld& w) {
            // With 0 the key stays absent, and the service meets a true first launch and writes
            // the date itself.
            if (daysAgo > 0)
                w.prefs().SetString(AppOpenLaunchKey, Engine::TextFormat::FormatInvariant(w.clock().Now().AddDays(-daysAgo)));
            w.GetSystem<Platform::ApplicationInfo>().SetIsEditor(editor);
        };
        // The node is spliced in as one raw JSON member, so it must be a complete JSON value; an
        // empty node leaves the service on its default settings.
        Start({false, false, true}, node.empty() ? "" : R"("AppOpenAdsConfigNode":)" + node);
        service = Core::GetService<AppOpenAdsService>();
        ASSERT_NE(service, nullptr);
    }
    // Moves the date without running frames, so the service reacts only at its next call. Negative
    // seconds set the clock back.
    void Later(double seconds) { world->fakeClock().SetNow(world->clock().Now().AddSeconds(seconds)); }
    // Raises the SDK's hidden event directly; no ad has to be on screen. The service answers by
    // storing the show time and loading the next ad.
    void Dismiss() { sdk->AppOpen().OnAdHiddenEvent.Invoke("open-unit", nullptr); }
    void Ready(bool value = true) { sdk->SetReady(SdkFormat::AppOpen, "open-unit", value); }
    // The fallback text can never equal a formatted date, so a missing key fails a date
    // comparison.
    std::string Stored(const char* key) { return world->prefs().GetString(key, "<none>"); }

    std::shared_ptr<AppOpenAdsService> service;
};

// The row functions capture nothing and get the fixture as an argument, which is why the fixture's
// helpers are public.
struct AppOpenCase {
    const char* name;
    std::function<void(AppOpenAdsServiceTest&)> run;
};

TEST_F(AppOpenAdsServiceTest, TimingOnAFakeClock) {
    const std::vector<AppOpenCase> rows{
        {"a first launch writes its date and loads nothing for a whole day",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(0);
             EXPECT_EQ(t.Stored(AppOpenLaunchKey), Engine::TextFormat::FormatInvariant(t.world->clock().Now()));
             // 86399 s after the first launch still counts as 0 days, so the cooldown holds; one
             // more second makes 86400 s, which is day 1, and the same call loads.
             t.Later(24 * 3600 - 1);
             t.service->ShowAdIfConditionsAreMet();
             EXPECT_EQ(t.sdk->CountOf("LoadAppOpenAd"), 0u);
             EXPECT_EQ(t.sdk->CountOf("InitializeSdk"), 0u) << "the SDK is not started for app-open ads in the cooldown";
             EXPECT_FALSE(t.service->IsAdReady());
             t.Later(1);
             t.service->ShowAdIfConditionsAreMet();
             EXPECT_EQ(t.sdk->CountOf("LoadAppOpenAd"), 1u);
             EXPECT_EQ(t.service->DaysSinceInitialLaunch(), 1);
         }},
        {"cooldown 0 allows ads on the first launch",
         [](AppOpenAdsServiceTest& t) {
             // No clock movement is needed here: with a cooldown of 0 the SDK start and the load
             // happen within Launch.
             t.Launch(0, R"({"cooldownPeriodInDays":0})");
             EXPECT_EQ(t.sdk->CountOf("InitializeSdk"), 1u);
             EXPECT_GE(t.sdk->CountOf("LoadAppOpenAd"), 1u);
         }},
        {"the time between ads is strictly greater than the minimum",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(2);
             // The largest 32-bit signed value stands for "never shown", so a missing date passes
             // the check on the time between ads.
             EXPECT_EQ(t.service->TimeSinceLastShowInSeconds(), 2147483647) << "never shown";
             t.Dismiss();
             EXPECT_EQ(t.Stored(AppOpenShowKey), Engine::TextFormat::FormatInvariant(t.world->clock().Now()));
             t.Ready();
             // A gap of exactly 20 s is refused and 21 s is accepted, so a change from "greater"
             // to "greater or equal" breaks this row.
             t.Later(20);
             t.service->ShowAdIfConditionsAreMet();
             EXPECT_EQ(t.sdk->CountOf("ShowAppOpenAd"), 0u);
             EXPECT_EQ(t.Count("App Open Ad not shown. Time between ads not over. Time since last show: 20"), 1u);
             t.Later(1);
             t.service->ShowAdIfConditionsAreMet();
             EXPECT_EQ(t.sdk->Calls().back(), (Platform::ScriptedMaxSdk::Call{"ShowAppOpenAd", {"open-unit", "", ""}}));
             EXPECT_EQ(t.Count("Showing App Open Ad"), 1u);
         }},
        {"a pause with an ad ready shows in the attempt's first step; a resume starts nothing",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(2);
             t.Ready();
             // No frames are advanced between the pause and the check, so the show has to come out
             // of the pause handling itself.
             t.world->SetApplicationPaused(true);
             EXPECT_EQ(t.sdk->CountOf("ShowAppOpenAd"), 1u);
             t.world->SetApplicationPaused(false);
             // Three seconds outlast the 2 s attempt timeout, so an attempt wrongly started by the
             // resume would have had time to show a second ad.
             t.world->Advance(3.0f);
             EXPECT_EQ(t.sdk->CountOf("ShowAppOpenAd"), 1u);
             EXPECT_FALSE(t.service->LaunchAttemptRunning());
         }},
        {"disabled: no load or show, and the attempt times out after its seconds of real time",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(2);
             t.world->Advance(2.5f);  // the cold launch's attempt is over
             t.service->DisableAds(true);
             EXPECT_TRUE(t.service->AdsDisabled());
             // Drops the calls and log lines of the cold launch, so the final checks cover only
             // the time with ads disabled.
             t.sdk->ClearCalls();
             t.log.Clear();
             // With game time frozen, only real time can end the attempt: 1.9 s is still inside
             // the 2 s limit, 2.1 s is past it.
             t.world->time().SetTimeScale(0.0f);
             t.world->SetApplicationPaused(true);
             t.service->ShowAdIfConditionsAreMet();
             t.world->Advance(1.9f);
             EXPECT_EQ(t.Count("Attempt to show App Open Ad timeout without showing an ad. Timeout: 2"), 0u);
             t.world->Advance(0.2f);
             EXPECT_EQ(t.Count("Attempt to show App Open Ad timeout without showing an ad. Timeout: 2"), 1u);
             EXPECT_TRUE(t.sdk->Calls().empty());
         }},
        {"one dismissal is one write and one load, and a reset forgets both dates",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(2);
             t.sdk->RaiseInitialized();  // the start's callback runs a second time
             // Removes the loads caused by both initializations. A handler subscribed twice would
             // then show up as two loads for the one dismissal.
             t.sdk->ClearCalls();
             t.Dismiss();
             EXPECT_EQ(t.sdk->CountOf("LoadAppOpenAd"), 1u) << "the dismissed handler is subscribed once";
             t.service->ResetConditions();
             EXPECT_FALSE(t.world->prefs().HasKey(AppOpenLaunchKey));
             EXPECT_FALSE(t.world->prefs().HasKey(AppOpenShowKey));
             EXPECT_EQ(t.service->TimeSinceLastShowInSeconds(), 2147483647);
         }},
        {"an ad shown later in the session, after a start by another client, is recorded",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(0, R"({"cooldownPeriodInDays":1})");
             // The service starts no SDK during the cooldown, yet the hidden event must still
             // reach its handler. Moving two days on makes the date of the dismissal differ from
             // the launch date.
             t.Later(2 * 24 * 3600);
             t.Dismiss();
             EXPECT_EQ(t.Stored(AppOpenShowKey), Engine::TextFormat::FormatInvariant(t.world->clock().Now()));
         }},
        {"unreadable or future dates",
         [](AppOpenAdsServiceTest& t) {
             // Launch would store a valid date or none, so this row sets its own hook. It also
             // bypasses the service member, which still belongs to an earlier row, and fetches a
             // local one.
             t.beforeSetUp = [](Engine::Testing::TestWorld& w) {
                 w.prefs().SetString(AppOpenLaunchKey, "not a date");
                 // This text has the shape of a date but impossible numbers, unlike the plain
                 // words under the other key.
                 w.prefs().SetString(AppOpenShowKey, "13/45/2020 99:00:00");
             };
             t.Start({false, false, true});
             auto service = Core::GetService<AppOpenAdsService>();
             EXPECT_EQ(t.Count("Unreadable AppOpenInitialLaunchDate 'not a date'"), 1u);
             EXPECT_EQ(t.Stored(AppOpenLaunchKey), Engine::TextFormat::FormatInvariant(t.world->clock().Now()))
                 << "the cooldown starts again";
             // Three days take the call past the restarted cooldown, so it gets as far as reading
             // the last show date.
             t.Later(3 * 24 * 3600);
             service->ShowAdIfConditionsAreMet();
             EXPECT_EQ(t.Count("Unreadable LastAppOpenAdShowTime"), 1u);
             EXPECT_EQ(t.Count("Time since last show: 0"), 1u) << "the last show counts as now";
             // A clock set back: a first launch "tomorrow" counts as now.
             t.Later(-5 * 24 * 3600);
             // The launch date was rewritten at T and the clock now stands at T + 3 - 5 = T - 2
             // days; the negative difference is held at 0.
             EXPECT_EQ(service->DaysSinceInitialLaunch(), 0);
         }},
        {"in the editor an ad is ready and a show runs the dismissed handler",
         [](AppOpenAdsServiceTest& t) {
             t.Launch(2, "", true);
             EXPECT_TRUE(t.service->IsAdReady());
             EXPECT_EQ(t.Stored(AppOpenShowKey), Engine::TextFormat::FormatInvariant(t.world->clock().Now()))
                 << "the cold launch's attempt showed at once";
             // In the editor the service plays ready, show and dismissal itself, so the SDK must
             // see neither call.
             EXPECT_EQ(t.sdk->CountOf("ShowAppOpenAd"), 0u);
             EXPECT_EQ(t.sdk->CountOf("LoadAppOpenAd"), 0u);
         }},
    };
    for (const AppOpenCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's hook, so its preferences cannot leak into a row that sets
        // none.
        beforeSetUp = nullptr;
        row.run(*this);
    }
}

}  // namespace
}  // namespace MaxTests
