/*
 * Follows paid ad impressions from the service to Firebase, the social SDK and the attribution
 * SDK, along with the lifetime revenue total and the threshold events it triggers. The impression
 * is recorded on the calling thread, while the threshold steps run on the main thread, so tests
 * settle before looking at them. The recording SDKs keep their history, and the fixture either
 * clears it or remembers how far it has read. Remote values can be applied after launch to filter
 * or switch the threshold events.
 */
#include "framework/modules/business_logic/BusinessLogicService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"
#include "framework/modules/business_logic/AdImpressionTracking.h"
#include "framework/modules/business_logic/CustomAdImpressionInfo.h"
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "platform/android/DisplayMetricsSettings.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::Attribution::AdRevenueMediation;
using Lumora::BusinessLogic::AdImpressionTracking;
using Lumora::BusinessLogic::CustomAdImpressionInfo;
using Lumora::BusinessLogic::IBusinessLogicService;
using Lumora::Firebase::Android::AndroidFirebase;
using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;

// The framework with Firebase and the social network consented; impressions
// come in by hand.
class BusinessLogicServiceTest : public SdkTesting::PublisherSdkFixture {
protected:
    // Consents are set before each Ask that uses them. The service is fetched anew because a
    // relaunch replaces the framework, and the records are cleared or skipped last so that events
    // of the boot itself do not count.
    void Launch() {
        BootSdks(R"("facebook":{"appId":"app-1","clientToken":"token-1"})");
        SdkTesting::SdkTestLegalView::consents = {
            Consent(ConsentType::Legal, AndroidFirebase::UsercentricsID, ConsentStatus::Granted),
            Consent(ConsentType::Legal, AndroidFirebase::GoogleAnalyticsUsercentricsID, ConsentStatus::Granted),
            Consent(ConsentType::Legal, Lumora::Facebook::FacebookService::UsercentricsServiceId, ConsentStatus::Granted)};
        Ask(ConsentType::Legal);
        AdvertisingIdWillBe(ConsentStatus::Granted);
        Ask(ConsentType::AdvertisingIdentifier);
        service = Core::GetService<IBusinessLogicService>();
        ASSERT_NE(service, nullptr);
        bridge().ClearCallLog();
        firstSocialEvent = social().events().size();
        firstAttributionCall = attribution().calls().size();
    }
    // Settling afterwards lets the main thread finish the threshold steps, so the caller can check
    // at once.
    void Pay(double revenue, const std::string& network = "netA") {
        service->TrackCustomAdImpression(
            CustomAdImpressionInfo(AdRevenueMediation::AppLovinMax, "rewarded_offer", revenue, network, "REWARDED", "unit1"));
        Settle();
    }
    // Names come back in the bridge's notation, such as String "ad_impression", quotes and type
    // included. The call log is emptied, so look at other bridge calls beforehand.
    std::vector<std::string> FirebaseEvents() {
        std::vector<std::string> names;
        for (const auto& call : Calls("logEvent")) names.push_back(call.arguments.at(0));
        bridge().ClearCallLog();
        return names;
    }
    // Returns what is new since the last read and moves the mark, so calling it and ignoring the
    // result discards pending events.
    std::vector<std::string> SocialEvents() {
        std::vector<std::string> names;
        const auto events = social().events();
        for (std::size_t i = firstSocialEvent; i < events.size(); ++i) names.push_back(events[i].name);
        firstSocialEvent = events.size();
        return names;
    }
    // Does not move the mark, unlike MmpEvents: repeated calls return the same entries again.
    std::vector<std::string> AttributionCalls(const std::string& method) {
        std::vector<std::string> found;
        const auto calls = attribution().calls();
        for (std::size_t i = firstAttributionCall; i < calls.size(); ++i)
            if (calls[i].method == method) found.push_back(calls[i].arguments.dump());
        return found;
    }
    // Moves the mark past all attribution calls, not just sendEvent, so a later AttributionCalls
    // no longer sees the skipped ones.
    std::vector<std::string> MmpEvents() {
        std::vector<std::string> names;
        const auto calls = attribution().calls();
        for (std::size_t i = firstAttributionCall; i < calls.size(); ++i)
            if (calls[i].method == "sendEvent") names.push_back(calls[i].arguments["eventName"].get<std::string>());
        firstAttributionCall = calls.size();
        return names;
    }
    // Applies remote values over the default node. The tracker is reached through the concrete
    // service class, as the interface is not used for this.
    void Configure(const std::map<std::string, std::string>& values) {
        Core::GetService<Lumora::BusinessLogic::BusinessLogicService>()->ImpressionTracking()->SetConfiguration(node, &values);
    }
    void RelaunchKeepingTotal() {
        // The first list names the string preferences to carry over, the second the integer
        // markers. The markers of the 0.3 to 0.5 steps are not listed, so after the relaunch it is
        // the restored total that has to keep those steps quiet.
        Relaunch({AdImpressionTracking::LifetimeRevenueKey, AdImpressionTracking::AdSourceKey},
                 {AndroidFirebase::OnceMarkerKey("ad_revenue_over_0_1"), AndroidFirebase::OnceMarkerKey("ad_revenue_over_0_2"),
                  AndroidFirebase::OnceMarkerKey("no_tablet")});
        Launch();
    }

    Lumora::BusinessLogic::Configuration::BusinessLogicConfigNode node;
    std::shared_ptr<IBusinessLogicService> service;
    // Read positions in the recorded histories; Launch moves them to the end so that a test begins
    // with nothing pending.
    std::size_t firstSocialEvent = 0;
    std::size_t firstAttributionCall = 0;
};

TEST_F(BusinessLogicServiceTest, PaidImpressionsReachEveryDestinationAndTheTotalSurvivesALaunch) {
    Launch();
    // From a worker: the record at once on that thread, the ladders on the main thread.
    Lumora::Utility::ThreadUtility::RunMethodInThread([&] {
        service->TrackCustomAdImpression(
            CustomAdImpressionInfo(AdRevenueMediation::AppLovinMax, "rewarded_offer", 0.25, "netA", "REWARDED", "unit1"));
    }).Join();
    // Read before settling, so what is found here was logged by the worker itself.
    const auto logEvents = Calls("logEvent");
    ASSERT_FALSE(logEvents.empty());
    EXPECT_EQ(logEvents.front().arguments.at(0), R"(String "ad_impression")");
    EXPECT_NE(logEvents.front().thread, "main");
    // The event's parameters are seen as separate put calls on the bridge, and the comparison
    // fixes their order as well as their values.
    std::vector<std::string> puts;
    for (const auto& call : bridge().CallLog())
        if (call.method.rfind("put", 0) == 0) puts.push_back(call.arguments.at(0) + "=" + call.arguments.at(1));
    EXPECT_EQ(puts, (std::vector<std::string>{R"(String "ad_platform"=String "appLovinMAX")",
                                              R"(String "ad_source"=String "netA")",
                                              R"(String "ad_format"=String "REWARDED")",
                                              R"(String "ad_unit_name"=String "rewarded_offer")",
                                              R"(String "currency"=String "USD")", R"(String "value"=double 0.25)"}));
    const auto revenue = AttributionCalls("logAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_NE(revenue[0].find(R"("monetizationNetwork":"netA")"), std::string::npos) << revenue[0];
    EXPECT_NE(revenue[0].find(R"("ad_unit":"REWARDED")"), std::string::npos) << revenue[0];
    bridge().ClearCallLog();
    Settle();
    // The total is 0.25, which passes the 0.1 and 0.2 steps but not 0.3.
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{R"(String "ad_revenue_over_0_1")", R"(String "ad_revenue_over_0_2")"}));
    EXPECT_EQ(SocialEvents(), (std::vector<std::string>{"ad_revenue_0_10_usd", "ad_revenue_0_20_usd"}));
    EXPECT_TRUE(AttributionCalls("sendEvent").empty()) << "MMP steps are off by default";

    Pay(0.3);
    // 0.25 + 0.3 = 0.55 passes three more steps. On the main thread the steps are logged before
    // the impression; from the worker the impression came first.
    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{R"(String "ad_revenue_over_0_3")", R"(String "ad_revenue_over_0_4")",
                                        R"(String "ad_revenue_over_0_5")", R"(String "ad_impression")"}));
    EXPECT_EQ(SocialEvents(), (std::vector<std::string>{"ad_revenue_0_30_usd", "ad_revenue_0_40_usd", "ad_revenue_0_50_usd"}));

    const std::string stored = world->prefs().GetString(AdImpressionTracking::LifetimeRevenueKey);
    RelaunchKeepingTotal();
    EXPECT_EQ(world->prefs().GetString(AdImpressionTracking::LifetimeRevenueKey), stored);
    // Compared exactly, so the total has to survive its trip through the stored string without
    // losing a bit.
    EXPECT_EQ(Core::GetService<Lumora::BusinessLogic::BusinessLogicService>()->ImpressionTracking()->Revenue(), 0.25 + 0.3);
    Pay(0.01);
    // 0.56 passes no new step, so the impression is alone.
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{R"(String "ad_impression")"});
    EXPECT_TRUE(SocialEvents().empty());
}

TEST_F(BusinessLogicServiceTest, UnusableRevenuesLeaveTheTotalAlone) {
    Launch();
    // NaN and infinity are rejected outright. A negative revenue and zero are still recorded as
    // impressions but add nothing to the total.
    const struct {
        double revenue;
        bool recorded;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), false},
                 {-1.0, true},
                 {0.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        log.Clear();
        Pay(c.revenue);
        EXPECT_EQ(FirebaseEvents().size(), c.recorded ? 1u : 0u);
        // Zero is the one value expected to pass without a log line. NaN compares unequal to 0.0,
        // so its row expects one.
        EXPECT_EQ(log.Contains("AdImpressionTracking"), c.revenue != 0.0);
    }
    // The two calls come from the -1 and 0 rows.
    EXPECT_EQ(AttributionCalls("logAdRevenue").size(), 2u);
    EXPECT_EQ(world->prefs().GetString(AdImpressionTracking::LifetimeRevenueKey), "0");
}

TEST_F(BusinessLogicServiceTest, RemoteValuesNarrowTheThresholdEventsByInstallSource) {
    using Values = std::map<std::string, std::string>;
    // Each row pays 0.35, which passes the 0.1, 0.2 and 0.3 steps; MMP sends only the 0.3 one. A
    // blacklist beats a whitelist, an empty whitelist admits every source that is not blacklisted,
    // and stray commas are harmless. With no stored source, "unknown" is matched, after trimming
    // spaces. The dynamic events ignore the whitelist that holds back the steps, and an unreadable
    // threshold does not stop them.
    const struct {
        const char* name;
        const char* source;  // null: no attribution answer yet
        Values values;
        std::vector<std::string> mmp;
        std::vector<std::string> facebook;
    } cases[] = {
        {"on both lists", "netA",
         {{"FB_REVENUE_WHITELIST", "netA, netB"}, {"FB_REVENUE_BLACKLIST", "netA"}, {"AF_REVENUE_WHITELIST", "netB"},
          {"AF_TRACKING_IMPRESSION", "true"}},
         {},
         {}},
        {"empty whitelist", "netA",
         {{"FB_REVENUE_BLACKLIST", "netB,,"}, {"AF_TRACKING_IMPRESSION", "TRUE"}},
         {"ad_revenue_over_0_3"},
         {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}},
        {"before attribution", nullptr,
         {{"FB_REVENUE_WHITELIST", " unknown "}, {"AF_REVENUE_BLACKLIST", "unknown"}, {"AF_TRACKING_IMPRESSION", "True"}},
         {},
         {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}},
        {"dynamic social event", "netA",
         {{"AD_REVENUE_DYNAMIC_FB", "true"}, {"AD_REVENUE_DYNAMIC_THRESHOLD", "0.2"}, {"FB_REVENUE_WHITELIST", "netB"}},
         {},
         {"ad_revenue_dynamic_fb"}},
        {"dynamic MMP event, unreadable threshold", "netA",
         {{"AD_REVENUE_DYNAMIC_MMP", "TRUE"}, {"AD_REVENUE_DYNAMIC_THRESHOLD", "lots"}, {"FB_REVENUE_WHITELIST", "netB"}},
         {"ad_revenue_dynamic_mmp"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        // The simulated attribution answers at start; the test picks the answer.
        if (c.source) world->prefs().SetString(AdImpressionTracking::AdSourceKey, c.source);
        else world->prefs().DeleteKey(AdImpressionTracking::AdSourceKey);
        // Must come before the payment, since new values do not reach back to steps already
        // passed.
        Configure(c.values);
        Pay(0.35);
        EXPECT_EQ(MmpEvents(), c.mmp);
        EXPECT_EQ(SocialEvents(), c.facebook);
        Relaunch({});
    }
}

TEST_F(BusinessLogicServiceTest, LaterRemoteValuesOnlyAffectLaterSteps) {
    Launch();
    Pay(0.35);
    Configure({{"AF_TRACKING_IMPRESSION", "TRUE"}, {"AD_REVENUE_DYNAMIC_FB", "TRUE"}});
    EXPECT_TRUE(MmpEvents().empty()) << "steps crossed before the switch stay silent";
    // Called only to discard the steps of the first payment.
    SocialEvents();
    Pay(0.2);
    // The total goes from 0.35 to 0.55, so just 0.4 and 0.5 are new.
    EXPECT_EQ(MmpEvents(), (std::vector<std::string>{"ad_revenue_over_0_4", "ad_revenue_over_0_5"}));
    EXPECT_EQ(SocialEvents(), (std::vector<std::string>{"ad_revenue_0_40_usd", "ad_revenue_0_50_usd"}))
        << "the total was past 0.05 when the flag was armed";
    // A raised threshold arms the dynamic event again within the launch.
    Configure({{"AD_REVENUE_DYNAMIC_THRESHOLD", "1"}});
    // The total rises from 0.55 to 1.05, passing the steps from 0.6 to 1.00 and the new threshold
    // of 1. The latest map held only the threshold, so the dynamic flag set by the earlier one
    // still applies.
    Pay(0.5);
    EXPECT_EQ(SocialEvents(), (std::vector<std::string>{"ad_revenue_0_60_usd", "ad_revenue_0_70_usd",
                                                        "ad_revenue_0_80_usd", "ad_revenue_0_90_usd",
                                                        "ad_revenue_1_00_usd", "ad_revenue_dynamic_fb"}));
}

}  // namespace
