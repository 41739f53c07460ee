// The game's road through the facade on the packaged framework start, with
// the consent panel unanswered: nothing the publisher's services hold leaves
// the device until the player accepts, and then it leaves once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SimulatedAdModes.h"
#include "engine/ui/ScreenDump.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"
#include "framework/modules/business_logic/CustomAdImpressionInfo.h"
#include "platform/sdk/AttributionSdk.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace {

using Lumora::Orvex;

class FacadeConsentGateTest : public ConsentTesting::ConsentFrameworkFixture {
protected:
    // Raises the impression event directly, without showing an ad, so the test chooses the
    // revenue. A missing service ends only this helper, not the calling test.
    void Pay(double revenue) {
        auto ads = Core::GetService<Lumora::Advertisements::IAdvertisementsService>();
        ASSERT_NE(ads, nullptr);
        ads->AdImpression().Invoke(std::make_shared<Lumora::BusinessLogic::CustomAdImpressionInfo>(
            Lumora::Attribution::AdRevenueMediation::AppLovinMax, "rv_video", revenue, "netA", "REWARDED", "unit1"));
        Settle();
    }
    // Counts matching lines, not matches: a line that holds the text twice still adds one.
    int Lines(const std::string& file, const std::string& text) {
        int found = 0;
        for (const std::string& line : FileLines(file)) found += line.find(text) != std::string::npos;
        return found;
    }
    int successes = 0;
    // Declared after the counter its lambda writes to, so the counter is set up first and outlives
    // the subscription.
    Engine::Subscription onSuccess = Orvex::VideoSuccessEvent.Subscribe([this] { ++successes; });
};

TEST_F(FacadeConsentGateTest, NothingLeavesBeforeTheAnswerAndTheHeldEventsLeaveOnceAfter) {
    BootPackaged();
    ASSERT_TRUE(Core::IsInitialized());
    Settle();
    ASSERT_NE(Engine::ScreenDump::Find(*world, "ConsentDialog/AcceptAll"), nullptr);
    Orvex::StartOrvex(*world);
    world->GetSystem<App::SimulatedAdModes>().SetMode(App::SimulatedAdModes::Mode::Reward);
    // Waits up to 100 * 0.1 = 10 seconds for the rewarded ad, and goes on as soon as it is ready.
    for (int i = 0; i < 100 && !Orvex::IsRewardedReady("rv_video"); ++i) world->Advance(0.1f);
    Orvex::ShowRewarded("rv_video");
    world->Advance(8.0f);
    // The reward itself does not wait for the consent answer; only the reporting does.
    EXPECT_EQ(successes, 1);
    Pay(0.25);

    EXPECT_TRUE(Calls("logEvent").empty());
    // Three spellings are summed because the files do not all record an event the same way. A line
    // matching two of them would count twice, which does not matter when the sum must be 0.
    for (const char* file : {"analytics/analytics_platform.jsonl", "analytics/attribution.jsonl",
                             "analytics/social_app_events.jsonl", "analytics/crash_reports.jsonl"})
        EXPECT_EQ(Lines(file, "\"call\":\"logEvent\"") + Lines(file, "\"event\":") + Lines(file, "logAdRevenue"), 0) << file;
    EXPECT_EQ(world->GetSystem<Platform::AttributionSdk>().CallCount("startSDK"), 0u);

    ASSERT_TRUE(Engine::ScreenDump::Press(*world, "ConsentDialog/AcceptAll"));
    world->StepFrames(2);
    Settle(6);
    const std::string analytics = "analytics/analytics_platform.jsonl";
    EXPECT_EQ(Lines(analytics, "no_tablet"), 1);
    // The single payment of 0.25 lies above both 0.1 and 0.2, so it yields one event for each
    // threshold.
    EXPECT_EQ(Lines(analytics, "ad_revenue_over_0_1"), 1) << "held, then sent once";
    EXPECT_EQ(Lines(analytics, "ad_revenue_over_0_2"), 1);
    EXPECT_EQ(world->GetSystem<Platform::AttributionSdk>().CallCount("startSDK"), 1u);
    EXPECT_EQ(Lines(analytics, "\"ad_impression\""), 0) << "the impression before the answer is not replayed";

    // With consent given, the same payment is reported at once. A count of one in both files also
    // shows that the payment made before the answer was not added late.
    Pay(0.25);
    EXPECT_EQ(Lines(analytics, "\"ad_impression\""), 1);
    EXPECT_EQ(Lines("analytics/attribution.jsonl", "logAdRevenue"), 1);
}

}  // namespace
