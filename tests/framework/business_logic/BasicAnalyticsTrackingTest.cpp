/*
 * Checks which analytics events and user properties reach Firebase, and which install source is
 * stored in the preferences. A launch with granted consent comes first; the tests then read the
 * recorded bridge calls or the stored values. Reading the sent calls also clears the record, so
 * each check covers just what happened since the previous one.
 */
#include "framework/modules/business_logic/BasicAnalyticsTracking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"
#include "framework/modules/business_logic/AdImpressionTracking.h"
#include "platform/android/DisplayMetricsSettings.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::BusinessLogic::AdImpressionTracking;
using Lumora::BusinessLogic::BasicAnalyticsTracking;
using Lumora::Firebase::Android::AndroidFirebase;
using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;

class BasicAnalyticsTrackingTest : public SdkTesting::PublisherSdkFixture {
protected:
    // The consents must be in place before Ask, which takes its answers from the test view.
    void Launch() {
        BootSdks();
        SdkTesting::SdkTestLegalView::consents = {
            Consent(ConsentType::Legal, AndroidFirebase::UsercentricsID, ConsentStatus::Granted)};
        Ask(ConsentType::Legal);
    }
    bool NoTabletSent() { return world->prefs().GetInt(AndroidFirebase::OnceMarkerKey("no_tablet")) == 1; }
    // Joins the arguments of each matching call into one string, then clears the whole call log.
    // Calls of other methods are lost with it, so read those first.
    std::vector<std::string> Sent(const std::string& method) {
        std::vector<std::string> found;
        for (const auto& call : Calls(method)) {
            std::string joined;
            for (const std::string& argument : call.arguments) joined += (joined.empty() ? "" : ", ") + argument;
            found.push_back(joined);
        }
        bridge().ClearCallLog();
        return found;
    }
    // "(none)" separates a key that was never written from one holding an empty string.
    std::string Source() { return world->prefs().GetString(AdImpressionTracking::AdSourceKey, "(none)"); }
};

TEST_F(BasicAnalyticsTrackingTest, OnlyAKnownPhoneSendsNoTablet) {
    // The size is the screen diagonal in inches. 1080 by 1920 at 420 dpi is about 2203 / 420 =
    // 5.2, a phone. In the next two rows the huge xdpi makes the width vanish, leaving 699 / 100 =
    // 6.99 and 700 / 100 = 7.0, where tablets begin. A density of 0 gives no usable size, so the
    // device counts as neither.
    const struct {
        const char* name;
        int width, height;
        std::optional<float> xdpi, ydpi;
        bool sent;
    } cases[] = {
        {"phone at the device's 420 dpi", 1080, 1920, std::nullopt, std::nullopt, true},
        {"just under seven inches", 1, 699, 1e6f, 100.0f, true},
        {"seven inches", 1, 700, 1e6f, 100.0f, false},
        {"unknown density", 1080, 1920, 0.0f, 420.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->device().SetScreenSize(c.width, c.height);
        auto& display = world->GetSystem<Platform::Android::DisplayMetricsSettings>();
        display.xdpi = c.xdpi;
        display.ydpi = c.ydpi;
        // Screen and density are set before this, because the event is decided during the launch.
        Launch();
        EXPECT_EQ(NoTabletSent(), c.sent);
        const int handles = bridge().LiveHandles();
        // True for the seven-inch row alone: the row with unknown density sends no event, yet is
        // not a tablet either.
        EXPECT_EQ(BasicAnalyticsTracking::IsTablet(), !c.sent && c.xdpi != 0.0f);
        EXPECT_EQ(bridge().LiveHandles(), handles) << "the display objects are released";
        Relaunch({});
    }
}

TEST_F(BasicAnalyticsTrackingTest, AdEventsAndConversionDataBecomeFirebaseEventsAndTheStoredSource) {
    Launch();
    BasicAnalyticsTracking tracking;
    bridge().ClearCallLog();
    tracking.TrackAdFill("rewarded");
    tracking.TrackAdDisplay("rewarded", "offer");
    tracking.TrackAdDisplay("interstitial", "break");
    tracking.TrackAdFail("rewarded", "offer");
    // Four calls give five events, so calls and events do not match one to one.
    EXPECT_EQ(Sent("logEvent").size(), 5u);

    Platform::AttributionDictionary conversion;
    conversion.Set("af_status", std::string("Non-organic"));
    conversion.Set("media_source", std::string("netA"));
    conversion.Set("campaign", std::string("spring"));
    tracking.ConversionDataReceived(conversion);
    EXPECT_EQ(Sent("setUserProperty"),
              (std::vector<std::string>{R"(String "ad_network", String "netA")", R"(String "campaign", String "spring")"}));
    EXPECT_EQ(Source(), "netA");

    // A failure sets the user property to "unknown" but leaves the stored source alone, so a
    // source learned earlier is not lost.
    tracking.ConversionDataFail("timeout");
    EXPECT_EQ(Sent("setUserProperty"), std::vector<std::string>{R"(String "ad_network", String "unknown")"});
    EXPECT_TRUE(log.Contains("BasicAnalyticsTracking :: ConversionDataFail :: Fail to received conversion data with error => timeout"));
    EXPECT_EQ(Source(), "netA");

    Platform::AttributionDictionary withoutSource;
    withoutSource.Set("af_status", std::string("Non-organic"));
    tracking.ConversionDataReceived(withoutSource);
    // Without a media source the install counts as organic, even though the status says otherwise,
    // and this replaces the stored "netA".
    EXPECT_EQ(Source(), "organic");
    EXPECT_EQ(Sent("setUserProperty"), std::vector<std::string>{R"(String "ad_network", String "organic")"});

    Platform::AttributionDictionary odd;
    // A number where a string is expected. The data is logged and then dropped entirely: the
    // readable campaign next to it must not be sent.
    odd.Set("af_status", std::int64_t{3});
    odd.Set("campaign", std::string("never"));
    tracking.ConversionDataReceived(odd);
    EXPECT_TRUE(log.Contains("AppsFlyerProvider :: onConversionDataSuccess :: "));
    EXPECT_TRUE(Sent("setUserProperty").empty());
}

}  // namespace
