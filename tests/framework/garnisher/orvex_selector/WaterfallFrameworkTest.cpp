#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/garnisher/orvex_selector/OrvexSelector.h"
#include "tests/framework/garnisher/firebase_remote_config/RemoteConfigFixture.h"
#include "tests/framework/garnisher/orvex_selector/WaterfallTestSupport.h"

namespace OrvexTests {
namespace {

using Ads::Selectors::OrvexSelector;
using Mode = Platform::Android::RemoteConfigSettings::Mode;

// The waterfall over the real remote-config service and its simulated platform class.
class WaterfallFrameworkTest : public RemoteConfigTesting::RemoteConfigFixture {
protected:
    void Launch(const std::string& orvexNode) {
        extraTypes = RegisterWaterfallProviders;
        Boot(R"("servicesFacade":{"remoteConfigHandlerTypeName":"Lumora.Firebase.FirebaseRemoteConfigHandler",)"
             R"("waitForRemoteConfig":false},"core_firebaseRemoteConfig":{"coreDiffKey":"CORE_CONFIG_DIFF"},)"
             R"("OrvexSelectorConfigNode":)" +
             orvexNode);
        if (Core::IsSetUp()) workers = {[this] { Shared()->WaitForWorker(); }};
        SettleRemote(6);
        ASSERT_TRUE(Core::IsInitialized());
        mediation = std::make_shared<WaterfallMediation>();
        crossPromo = std::make_shared<WaterfallCrossPromo>();
    }
    template <class T>
    Engine::Task<std::shared_ptr<Ads::IAdUnitProvider<T>>> Begin(OrvexSelector<T>& selector) {
        return selector.SelectProvider({mediation, crossPromo}, "menu", false, {});
    }

    std::shared_ptr<WaterfallMediation> mediation;
    std::shared_ptr<WaterfallCrossPromo> crossPromo;
};

constexpr const char* InterstitialOnly = R"({"interstitialConfiguration":{}})";

TEST_F(WaterfallFrameworkTest, RemoteConfigNeverReadyMakesEachSelectionWaitItsWholeTimeOut) {
    remote().SetReportsReadiness(false);
    Launch(InterstitialOnly);
    OrvexSelector<Interstitial> selector;
    EXPECT_TRUE(selector.Importer().IsWaitingForFirebaseConfig());
    for (int selection = 0; selection < 2; ++selection) {
        SCOPED_TRACE(selection);
        mediation->ready = false;
        auto task = Begin(selector);
        EXPECT_EQ(mediation->prepareCalls.size(), static_cast<std::size_t>(selection + 1)) << "loading starts first";
        world->Advance(9.9f, 0.1f);
        EXPECT_FALSE(task.IsCompleted());
        world->Advance(0.2f, 0.1f);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), ProviderPtr(mediation));
    }
    // A format without a section imports nothing and never waits.
    OrvexSelector<Ads::IBannerAdResult> banner;
    EXPECT_FALSE(banner.Importer().IsWaitingForFirebaseConfig());
}

TEST_F(WaterfallFrameworkTest, ValuesArrivingDuringTheWaitRuleTheRestOfTheSelection) {
    remote().SetValues({{"MediationInterstitialRevenueThreshold", "5"}, {"CPInterstitialInterval", "-1"}});
    remote().SetMode(Mode::HoldUntilReleased);
    Launch(InterstitialOnly);
    OrvexSelector<Interstitial> selector;
    ASSERT_TRUE(selector.Importer().IsWaitingForFirebaseConfig());
    mediation->revenue = 0.004;
    auto task = Begin(selector);
    world->Advance(2.0f, 0.1f);
    ASSERT_FALSE(task.IsCompleted()) << "waiting for the remote values";
    remote().ReleaseHeldAnswers();
    for (int i = 0; i < 20 && selector.Importer().IsWaitingForFirebaseConfig(); ++i) {
        for (const auto& wait : workers) wait();
        bridge().WaitUntilIdle();
        world->StepFrame();
    }
    ASSERT_FALSE(selector.Importer().IsWaitingForFirebaseConfig());
    world->StepFrame();
    ASSERT_TRUE(task.IsCompleted()) << "on in the next frame";
    EXPECT_EQ(task.Result(), ProviderPtr(crossPromo)) << "the remote floor, read after the wait";
    EXPECT_EQ(crossPromo->tags, std::vector<std::string>{"af_sub3=ecpm-fill"});
    EXPECT_EQ(selector.AdUnitConfig()->cpAdInterval, -1);
    EXPECT_EQ(mediation->prepareCalls.size(), 1u) << "mediation stayed the preferred one of this selection";
}

}  // namespace
}  // namespace OrvexTests
