/*
 * Runs the OrvexSelector waterfall inside a booted framework, with remote configuration coming
 * from a simulated platform class. The first fixture builds its own scripted mediation and
 * cross-promotion providers and calls the selector directly, which lets a test stop halfway
 * through a selection and look at it. The second boots the packaged configuration and goes through
 * the ad controllers, from Show to the provider that served the result. In both, remote values and
 * answer modes are set before the boot, and time passes only while the test steps the simulated
 * world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/imgui/Gui.h"
#include "framework/extras/dummy_ads_provider/DummyProviderBase.h"
#include "framework/garnisher/orvex_selector/OrvexSelector.h"
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "tests/framework/garnisher/firebase_remote_config/RemoteConfigFixture.h"
#include "tests/framework/garnisher/orvex_selector/WaterfallTestSupport.h"

namespace OrvexTests {
namespace {

using Ads::Selectors::OrvexSelector;
using Mode = Platform::Android::RemoteConfigSettings::Mode;

// The waterfall over the real remote-config service and its simulated platform class.
class WaterfallFrameworkTest : public RemoteConfigTesting::RemoteConfigFixture {
protected:
    // Boots with `orvexNode` as the selector's JSON section, then lets the remote service settle.
    // Whatever the test wants from remote(), such as held answers or no readiness, has to be set
    // before this call, because the boot and the settling both happen in here.
    void Launch(const std::string& orvexNode) {
        extraTypes = RegisterWaterfallProviders;
        Boot(R"("servicesFacade":{"remoteConfigHandlerTypeName":"Lumora.Firebase.FirebaseRemoteConfigHandler",)"
             R"("waitForRemoteConfig":false},"core_firebaseRemoteConfig":{"coreDiffKey":"CORE_CONFIG_DIFF"},)"
             R"("OrvexSelectorConfigNode":)" +
             orvexNode);
        // The selection tests run these waits between frames, so work done on the service's thread
        // is finished before the next frame looks at it. Shared() is used only once the core is
        // set up; otherwise the assertion below reports the failed start.
        if (Core::IsSetUp()) workers = {[this] { Shared()->WaitForWorker(); }};
        SettleRemote(6);
        ASSERT_TRUE(Core::IsInitialized());
        mediation = std::make_shared<WaterfallMediation>();
        crossPromo = std::make_shared<WaterfallCrossPromo>();
    }
    template <class T>
    Engine::Task<std::shared_ptr<Ads::IAdUnitProvider<T>>> Begin(OrvexSelector<T>& selector) {
        // Mediation stands first and is therefore the preferred provider, with cross-promotion as
        // the alternative. The selection is not immediate, so it may wait for remote values, and
        // it gets an empty cancellation token.
        return selector.SelectProvider({mediation, crossPromo}, "menu", false, {});
    }

    std::shared_ptr<WaterfallMediation> mediation;
    std::shared_ptr<WaterfallCrossPromo> crossPromo;
};

constexpr const char* InterstitialOnly = R"({"interstitialConfiguration":{}})";

TEST_F(WaterfallFrameworkTest, RemoteConfigNeverReadyMakesEachSelectionWaitItsWholeTimeOut) {
    // With readiness never reported, only the time-out can end the wait.
    remote().SetReportsReadiness(false);
    Launch(InterstitialOnly);
    OrvexSelector<Interstitial> selector;
    EXPECT_TRUE(selector.Importer().IsWaitingForFirebaseConfig());
    // Two rounds show that a wait that timed out is not remembered: the second selection waits
    // just as long as the first.
    for (int selection = 0; selection < 2; ++selection) {
        SCOPED_TRACE(selection);
        // The scripted provider answers a Prepare with Ready by default, so the first round leaves
        // an ad loaded. Clearing the flag makes the second round prepare again, which takes the
        // call count from 1 to 2.
        mediation->ready = false;
        auto task = Begin(selector);
        EXPECT_EQ(mediation->prepareCalls.size(), static_cast<std::size_t>(selection + 1)) << "loading starts first";
        // The two advances bracket the time-out: still pending after 9.9 seconds, done by 10.1.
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
    // Holding the answers keeps the importer waiting after the boot, until ReleaseHeldAnswers is
    // called in the middle of the selection.
    remote().SetMode(Mode::HoldUntilReleased);
    Launch(InterstitialOnly);
    OrvexSelector<Interstitial> selector;
    ASSERT_TRUE(selector.Importer().IsWaitingForFirebaseConfig());
    // 0.004 lies below the remote threshold of 5, so mediation loses although its ad is ready. The
    // selection can only know this by reading the threshold after the wait.
    mediation->revenue = 0.004;
    auto task = Begin(selector);
    // Two seconds is well short of the time-out of about ten, so a task that completed here would
    // not have waited for the values.
    world->Advance(2.0f, 0.1f);
    ASSERT_FALSE(task.IsCompleted()) << "waiting for the remote values";
    remote().ReleaseHeldAnswers();
    // The released answer passes through worker threads and the platform bridge before a frame can
    // pick it up, so each pass drains both and then steps once. The limit of 20 passes turns a
    // lost answer into a failed assertion instead of a hang.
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

namespace OrvexTests {
namespace {

// The packaged configuration, the simulated providers and remote values.
class WaterfallPackagedTest : public RemoteConfigTesting::RemoteConfigFixture {
protected:
    template <class T>
    std::shared_ptr<Ads::IAdUnitController<T>> Controller() const {
        // Gives null when the advertisements service is missing, which the callers assert on.
        auto service = Core::GetService<Ads::IAdvertisementsService>();
        return service ? service->GetAdUnitController<T>() : nullptr;
    }
    // One show to its result: the name of the provider type that served it.
    template <class T>
    std::string ShowOnce(Ads::IAdUnitController<T>& controller) {
        std::shared_ptr<T> result;
        controller.Show([&](const std::shared_ptr<T>& r) { result = r; }, "menu");
        // Gives up after 3600 frames. "none" then stands for three outcomes: no result came, the
        // show failed, or the result names no provider type.
        for (int i = 0; i < 60 * 60 && !result; ++i) world->StepFrame();
        if (!result || !result->WasSuccess() || result->ProviderType() == nullptr) return "none";
        return Ads::AdTypeNames::SimpleName(*result->ProviderType());
    }
};

TEST_F(WaterfallPackagedTest, TheWaterfallServesEveryFormatWithRemoteSettings) {
    remote().SetValues({{"CPRewardedInterval", "2"}});
    BootPackaged();
    ASSERT_TRUE(Core::IsInitialized());
    auto node = Core::Config()->GetConfigNode<Ads::AdvertisementsConfigNode>(Ads::AdvertisementsConfigNode::ConfigKey);
    ASSERT_EQ(node->adUnitConfigs.size(), 4u);
    for (const auto& unit : node->adUnitConfigs)
        EXPECT_EQ(unit.selectorType, unit.adUnitResultType == "IMoreGamesAdResult"
                                         ? "Lumora.Advertisements.Selectors.FirstReadySelector`1"
                                         : "Lumora.Advertisements.Selectors.OrvexSelector`1")
            << unit.adUnitName;
    auto orvex = Core::Config()->GetConfigNode<Ads::Selectors::OrvexSelectorConfigNode>("OrvexSelectorConfigNode");
    world->Advance(3.0f, 0.1f);  // the start-up prepares, the remote answer
    EXPECT_EQ(orvex->rewardedVideoConfiguration->cpAdInterval, 2) << "the remote value in the packaged section";

    auto rewarded = Controller<Ads::IRewardedAdResult>();
    ASSERT_NE(rewarded, nullptr);
    // Providers of another type fail the cast and are left as they are.
    for (const auto& provider : rewarded->Providers())
        if (auto simulated = std::dynamic_pointer_cast<Lumora::Advertisements::DummyProvider::DummyProviderBase<Ads::IRewardedAdResult>>(provider))
            simulated->Configuration()->autoCloseAfterSeconds = 1.0f;  // no one taps the close button here
    std::vector<std::string> served;
    // With the interval of 2, two mediation shows are followed by one from cross-promotion, and
    // the fourth show is back at mediation. The world runs on between shows, so no show starts in
    // the frame that ended the one before.
    for (int show = 0; show < 4; ++show) {
        served.push_back(ShowOnce(*rewarded));
        world->Advance(3.0f, 0.1f);
    }
    EXPECT_EQ(served, (std::vector<std::string>{"DummyMediationRewardedProvider", "DummyMediationRewardedProvider",
                                                "DummyCrossPromoRewardedProvider", "DummyMediationRewardedProvider"}));

    auto interstitial = Controller<Ads::IInterstitialAdResult>();
    ASSERT_NE(interstitial, nullptr);
    EXPECT_EQ(ShowOnce(*interstitial), "DummyMediationInterstitialProvider");
    auto banner = Controller<Ads::IBannerAdResult>();
    ASSERT_NE(banner, nullptr);
    // The callback is ignored because the banner is judged by its current provider and by what is
    // drawn, not by a result.
    banner->Show([](const std::shared_ptr<Ads::IBannerAdResult>&) {}, "menu");
    world->Advance(3.0f, 0.1f);
    ASSERT_NE(banner->CurrentProvider(), nullptr);
    EXPECT_EQ(Ads::AdTypeNames::ClassNameOf(*banner->CurrentProvider()), "DummyMediationBannerProvider");
    std::string onScreen;
    // Keeps the first line of the last label drawn. A label without a line break is kept whole,
    // since find then returns npos.
    for (const auto& call : world->GetSystem<Engine::Gui>().DrawCalls())
        if (call.control == Engine::GuiControl::Label) onScreen = call.text.substr(0, call.text.find('\n'));
    EXPECT_EQ(onScreen, "Mediation Banner");
}

}  // namespace
}  // namespace OrvexTests
