// What the facade passes on to the attribution, consent, locale and Java
// sides, and the operations it no longer carries out.
#include "framework/garnisher/orvex_facade/Orvex.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/garnisher/orvex_facade/SLCoreModules.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"
#include "framework/modules/foundation/NotImplementedException.h"
#include "platform/java/JavaException.h"
#include "platform/sdk/AttributionSdkSettings.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::Orvex;
using SdkTesting::ConsentStatus;
using SdkTesting::ConsentType;

class OrvexPassthroughTest : public SdkTesting::PublisherSdkFixture {
protected:
    // Counts log lines since the launch, so tests compare it with an earlier reading or ask for a
    // minimum.
    std::size_t AdvertisingIdAsks() {
        return log.CountContaining(Engine::LogType::Log, "AskForConsentAsync for type AdvertisingIdentifier");
    }
};

// Runs the same calls before and after the boot: without a framework they do nothing, with one
// they switch the counter's visibility.
TEST_F(OrvexPassthroughTest, TheFpsGraphCallsReachTheTesterGuiOnlyWhenThereIsOne) {
    Orvex::ShowFPSCounter(0.1f, 0.2f);  // no framework: nothing to reach, nothing thrown
    Orvex::HideFPSCounter();
    BootSdks();
    auto fps = ::Core::GetService<Lumora::TesterGUI::FpsCounter::FpsCounterService>();
    ASSERT_TRUE(fps);
    Orvex::ShowFPSCounter(0.5f, 0.5f);
    EXPECT_TRUE(fps->IsVisible());
    Orvex::HideFPSCounter();
    EXPECT_FALSE(fps->IsVisible());
}

// "Has data" means there is nothing left to wait for. It's true without attribution, false while
// the answer is pending, and true again once an answer came, even a failure that brought no data.
TEST_F(OrvexPassthroughTest, ConversionDataCountsAsThereOnceTheAnswerCameOrWithoutAttribution) {
    EXPECT_TRUE(Orvex::HasConversionData()) << "no framework, no attribution";
    EXPECT_FALSE(Orvex::ConversionData().has_value());
    // Set before the boot so that the failure is already arranged when the attribution SDK asks.
    world->GetSystem<Platform::AttributionSdkSettings>().answer = Platform::AttributionSdkSettings::Answer::Failure;
    BootSdks(R"("appsFlyer":{"devKey":"dev-1"})");
    EXPECT_FALSE(Orvex::HasConversionData()) << "asked, not answered";
    Orvex::SetCustomUserId("player-7");
    EXPECT_EQ(attribution().CallCount("setCustomerUserId"), 1u);
    AnswerBoth(ConsentStatus::Granted);
    Settle(5);
    EXPECT_TRUE(Orvex::HasConversionData()) << "a failed answer is an answer";
}

// Every cached status but Denied leads to an ask, including Granted and Unavailable.
TEST_F(OrvexPassthroughTest, TheReviewPopupAsksUnlessTheAdvertisingIdWasDenied) {
    const struct {
        ConsentStatus cached;
        bool asks;
    } cases[] = {{ConsentStatus::Unknown, true},
                 {ConsentStatus::Granted, true},
                 {ConsentStatus::Unavailable, true},
                 {ConsentStatus::Denied, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Lumora::Privacy::ToString(c.cached));
        BootSdks();
        // Unknown is what a fresh launch has, so that row skips the ask. The others set the coming
        // answer first and then ask, which caches it.
        if (c.cached != ConsentStatus::Unknown) {
            AdvertisingIdWillBe(c.cached);
            Ask(ConsentType::AdvertisingIdentifier);
        }
        // Read after the preparing Ask, which logs the same line and would otherwise count as the
        // popup's.
        const std::size_t before = AdvertisingIdAsks();
        Orvex::ShowIdfaPopupInReview();
        Settle();
        EXPECT_EQ(AdvertisingIdAsks() > before, c.asks);
        EXPECT_FALSE(log.Contains("Error while showing popup"));
        Relaunch({});
    }
}

TEST_F(OrvexPassthroughTest, ShowConsentFailsWithoutAConsentServiceAndAsksEveryTypeWithOne) {
    // Called before any boot. The error comes back in the task and isn't thrown, so callers have
    // to look at the task.
    Engine::Task<void> without = Orvex::ShowConsent();
    EXPECT_TRUE(without.IsFaulted());
    BootSdks();
    Engine::Task<void> asked = Orvex::ShowConsent();
    // The request is already under way here; the answer is only needed by the time Settle lets the
    // ask run on.
    AdvertisingIdWillBe(ConsentStatus::Granted);
    Settle(5);
    EXPECT_GE(log.CountContaining(Engine::LogType::Log, "AskForConsentAsync for type Legal"), 1u);
    EXPECT_GE(AdvertisingIdAsks(), 1u);
    EXPECT_FALSE(asked.IsFaulted());
}

// The handle count is taken after the boot and must be the same after the call, so every Java
// object made for the intent has to be released on the way out.
TEST_F(OrvexPassthroughTest, WifiSettingsStartTheIntentAndReleaseEveryHandle) {
    BootSdks();
    bridge().ClearCallLog();
    const int handles = bridge().LiveHandles();
    Orvex::ShowWifiSettings();
    const auto calls = Calls("startActivity");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(log.Contains("[Activity] startActivity android.settings.WIFI_SETTINGS"));
    EXPECT_EQ(bridge().LiveHandles(), handles);
}

TEST_F(OrvexPassthroughTest, TheRegionIsTheDevicesAndTheRetiredCallsSayWhatToUse) {
    world->device().SetLocale("de-DE");
    // This test boots no framework, so the locale is handed over by hand, after it was set on the
    // device. The region is the part behind the hyphen: "de-DE" gives "DE".
    Lumora::Metadata::SystemLocaleProvider::Initialize(world->device());
    EXPECT_EQ(Orvex::GetDeviceRegion(), "DE");

    // Turns the exception into its text so that each call can be checked in one line. A call that
    // doesn't throw gives "(nothing thrown)", which matches none of the expected texts; an
    // exception of another type passes through and fails the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const Lumora::NotImplementedException& error) {
            return std::string(error.what());
        }
        return std::string("(nothing thrown)");
    };
    const std::string config = "Configuration from Orvex is no longer supported. Use Core.Config instead.";
    EXPECT_EQ(message([] { (void)Orvex::GetParameter("key"); }), config);
    EXPECT_EQ(message([] { (void)Orvex::GetLocalParameter("key"); }), config);
    EXPECT_EQ(message([] { (void)Orvex::IsRewardedShowed(); }), "If you get this exception, please contact Tech");
    EXPECT_EQ(message([] { Orvex::ShowMoreGames(); }), "Please use Advertisements");
    EXPECT_EQ(message([] { Orvex::TrackNoRewardedVideo("rv_video"); }), Lumora::NotImplementedException::DefaultMessage);
    EXPECT_EQ(message([] { (void)Orvex::GetAppId(); }), Lumora::NotImplementedException::DefaultMessage);
    // Compares addresses: both names must lead to the same list, not to equal copies.
    EXPECT_EQ(&Lumora::SLCoreModules::Modules(), &Lumora::ModuleInfo::CoreModuleInfo::Versions());
}

}  // namespace
