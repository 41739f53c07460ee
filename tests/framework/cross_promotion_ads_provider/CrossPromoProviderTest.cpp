#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoBannerProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoInterstitialProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoMoreGamesProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoRewardedProvider.h"
#include "tests/support/WebViewAdsWorld.h"

namespace CrossPromoProviderTesting {

namespace Ads = Lumora::Advertisements;
using Ads::AdState;
using Ads::CrossPromoProvider::CrossPromoBannerProvider;
using Ads::CrossPromoProvider::CrossPromoRewardedProvider;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::AdvertisementsProvider::IMoreGamesAdResult;
using Server = Tests::CrossPromoServer;
using Kind = Platform::Android::WebViewStandIn::Kind;

// The framework with the cross-promotion service on the loopback server and
// the ad layer's controllers, each format trying its cross-promotion provider first.
class CrossPromoProviderTest : public ::testing::Test {
protected:
    // Looked up on each call, so after a framework restart this is the new service, with new
    // controllers and providers.
    std::shared_ptr<Ads::AdvertisementsService> AdService() const { return Core::GetService<Ads::AdvertisementsService>(); }
    template <class T>
    std::shared_ptr<Ads::IAdUnitController<T>> Controller() {
        return AdService() ? AdService()->GetAdUnitController<T>() : nullptr;
    }
    // The controller's cross-promotion provider of format T, as class P.
    template <class T, class P>
    std::shared_ptr<P> Provider() {
        auto controller = Controller<T>();
        if (!controller) return nullptr;
        // The controller holds its providers by a common base, so the cast picks the wanted class;
        // the first match wins, and null means there is none.
        for (const auto& provider : controller->Providers())
            if (auto found = std::dynamic_pointer_cast<P>(provider)) return found;
        return nullptr;
    }
    std::shared_ptr<CrossPromoRewardedProvider> Rewarded() {
        return Provider<Ads::IRewardedAdResult, CrossPromoRewardedProvider>();
    }
    // The states a provider reports, from now on.
    template <class P>
    void Watch(P& provider) {
        // The subscription is kept in the fixture so that it lasts to the end of the test.
        subscriptions.push_back(provider.StateChanged().Subscribe([this](AdState s) { states.push_back(s); }));
    }
    // Frames, each after the plug-in's thread has delivered, until `done` holds (at most `seconds`).
    bool DeliverUntil(const std::function<bool()>& done, double seconds) {
        // The wait for the bridge sits inside the predicate so that it is repeated before each
        // look at `done`. Without it, simulated time could run out while a report is still on the
        // plug-in's thread.
        return ads.framework.RunUntil([&] {
            ads.bridge().WaitUntilIdle();
            return done();
        }, seconds);
    }
    bool FeedRewarded(const std::string& placement = "default") {
        return ads.Feed(AdUnit::Rewarded, {ads.Entry("rv", placement, Server::CreativePage("Pizza Party", 5))}, placement);
    }

    Tests::WebViewAdsWorld ads{{}, true};
    std::vector<Engine::Subscription> subscriptions;
    std::vector<AdState> states;
};

// Each provider asks on its first prepare and not on its second; the service, asked by all four,
// runs the preparation once.
TEST_F(CrossPromoProviderTest, EachFormatsFirstPrepareAsksForTheQueuesAndLaterOnesDoNot) {
    struct Case {
        const char* provider;
        // A function, since each provider has its own result type and class and needs its own
        // lookup.
        std::function<void(const std::string&)> prepare;
    };
    const std::vector<Case> cases = {
        {"CrossPromoBannerProvider",
         [this](const std::string& p) { Provider<Ads::IBannerAdResult, CrossPromoBannerProvider>()->Prepare(p); }},
        {"CrossPromoInterstitialProvider",
         [this](const std::string& p) {
             Provider<Ads::IInterstitialAdResult, Ads::CrossPromoProvider::CrossPromoInterstitialProvider>()->Prepare(p);
         }},
        {"CrossPromoRewardedProvider", [this](const std::string& p) { Rewarded()->Prepare(p); }},
        {"CrossPromoMoreGamesProvider",
         [this](const std::string& p) {
             Provider<IMoreGamesAdResult, Ads::CrossPromoProvider::CrossPromoMoreGamesProvider>()->Prepare(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.provider);
        c.prepare("default");
        c.prepare("default");
        EXPECT_EQ(ads.log.CountContaining(Engine::LogType::Log, std::string("[") + c.provider + ":Prepare] Asking the service to prepare its queues."),
                  1u);
    }
    EXPECT_EQ(ads.log.CountContaining(Engine::LogType::Log, "[CP] Queues preparation has been requested..."), 1u) << "the service ran it once";
    EXPECT_TRUE(ads.service().AreQueuesPrepared());
}

TEST_F(CrossPromoProviderTest, APrepareWithoutAnAdWaitsPollingAndOneWaitRunsAtATime) {
    auto provider = Rewarded();
    ASSERT_NE(provider, nullptr);
    Watch(*provider);
    provider->Prepare("default");
    EXPECT_EQ(provider->State(), AdState::Preparing);
    EXPECT_TRUE(provider->IsWaiting());
    // Taken after the first prepare, so only a state reported by the second one could change the
    // count.
    const std::size_t seen = states.size();
    provider->Prepare("default");
    EXPECT_EQ(ads.log.CountContaining(Engine::LogType::Log, 
                  "[CrossPromoRewardedProvider:CrossPromoRewardedProvider:Prepare] Wait for Ad task was not null (still waiting)."),
              1u);
    EXPECT_EQ(states.size(), seen) << "the second prepare changes nothing";

    ads.framework.Advance(3.0);
    // A second poll running beside the first would add its own lines and raise this count.
    EXPECT_EQ(ads.log.CountContaining(Engine::LogType::Log, "[CrossPromoRewardedProvider:WaitForAdReady] Waiting for ad."), 2u)
        << "on the second and the fourth pass only";
    EXPECT_EQ(provider->State(), AdState::Preparing);

    // No further Prepare follows: the wait that is already running has to find the ad and end by
    // itself.
    ASSERT_TRUE(FeedRewarded());
    ASSERT_TRUE(ads.framework.RunUntil([&] { return provider->State() == AdState::Ready; }, 1.0));
    EXPECT_NE(provider->CurrentAd(), nullptr);
    EXPECT_FALSE(provider->IsWaiting());
}

TEST_F(CrossPromoProviderTest, ReadinessFollowsTheDefaultPlacementButTheAdComesFromThePreparedOne) {
    // The shop's page never downloads: its queue has nothing to give.
    ASSERT_TRUE(ads.Feed(AdUnit::Rewarded, {ads.Entry("rv", "default", Server::CreativePage("Pizza Party", 5)),
                                           ads.Entry("shop", "shop", Server::Answer::Of(404, "gone", "text/plain"))}));
    auto provider = Rewarded();
    // Ready without any Prepare, since the default placement has an ad.
    EXPECT_TRUE(provider->IsReady());
    // Because readiness is judged by the default placement, the missing shop ad gives
    // PrepareFailed at once instead of starting a wait.
    provider->Prepare("shop");
    EXPECT_EQ(provider->State(), AdState::PrepareFailed) << "the shop placement has no ad";
    EXPECT_EQ(provider->CurrentAd(), nullptr);
    // The failure does not stick: preparing a placement that has an ad gives Ready within the same
    // call.
    provider->Prepare("default");
    EXPECT_EQ(provider->State(), AdState::Ready);
    EXPECT_TRUE(ads.log.Contains("[CrossPromoRewardedProvider:Prepare] CrossPromo Placement changed"));
    // The shop's page is still being fetched again: the world goes without a framework stop.
    ads.service().AssetsDownloadManager().StopAllDownloads();
    ads.framework.StepFrame();
}

TEST_F(CrossPromoProviderTest, ARewardedShowThroughTheControllerFinishesWithThePagesVerdict) {
    ASSERT_TRUE(FeedRewarded());
    auto controller = Controller<Ads::IRewardedAdResult>();
    ASSERT_NE(controller, nullptr);
    // A list rather than a single value, so that a callback called twice would show.
    std::vector<std::shared_ptr<Ads::IRewardedAdResult>> results;
    controller->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { results.push_back(r); }, "default");
    ASSERT_TRUE(DeliverUntil([&] { return ads.view().Shown(Kind::Rewarded).has_value(); }, 2.0));
    ads.Deliver();
    EXPECT_EQ(controller->State(), AdState::Showing);
    ASSERT_TRUE(ads.view().PressClose(Kind::Rewarded)) << "before the reward time: \"false\"";
    ads.Deliver();
    ASSERT_TRUE(DeliverUntil([&] { return !results.empty(); }, 1.0));
    ASSERT_EQ(results.size(), 1u);
    // Success means that the ad was shown and closed, not that a reward was earned: closing early
    // gives success without a reward.
    EXPECT_TRUE(results[0]->WasSuccess());
    EXPECT_FALSE(results[0]->WasRewarded());
    EXPECT_EQ(Rewarded()->State(), AdState::Finished);

    // The page fails to come up: the controller's result says why.
    results.clear();
    ASSERT_TRUE(FeedRewarded());
    // Has to come before Show, as it applies to the next one.
    ads.view().FailNextShow();
    controller->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { results.push_back(r); }, "default");
    ASSERT_TRUE(DeliverUntil([&] { return !results.empty(); }, 2.0));
    // One more delivery after the result, to bring out a second call of the callback if there were
    // one.
    ads.Deliver();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]->WasSuccess());
    EXPECT_EQ(results[0]->ErrorDescription(), "[CrossPromoRewardedProvider] Failed to show Ad [ShowFailed]");
}

TEST_F(CrossPromoProviderTest, ABannerHiddenBeforeItsPageReportedHidesOnItAndAShowWithoutAnAdOnlyFails) {
    auto banner = Provider<Ads::IBannerAdResult, CrossPromoBannerProvider>();
    ASSERT_NE(banner, nullptr);
    Watch(*banner);
    banner->Show("default");
    EXPECT_EQ(states, (std::vector<AdState>{AdState::ShowFailed})) << "no ad: failed, not shown";
    EXPECT_FALSE(banner->CurrentResult()->WasSuccess());

    ASSERT_TRUE(ads.Feed(AdUnit::Banner, {ads.Entry("bn", "default", Server::HostPage(), "bn.png")}));
    banner->Prepare("default");
    ASSERT_EQ(banner->State(), AdState::Ready);
    banner->Show("default");
    // Nothing has been delivered since Show, so the page has not yet reported itself shown; the
    // request is remembered until that report arrives.
    banner->Hide();
    EXPECT_TRUE(banner->HideRequested());
    // Two rounds, so that the hide that follows on the page's report can get through as well.
    ads.Deliver();
    ads.Deliver();
    EXPECT_FALSE(ads.view().Shown(Kind::Banner).has_value()) << "hidden as soon as it reported itself shown";
    // A new show withdraws the hide asked for earlier.
    banner->Show("default");
    EXPECT_FALSE(banner->HideRequested());
}

TEST_F(CrossPromoProviderTest, AfterTheFrameworkRestartsAWaitingProviderGetsReadyAgain) {
    // This pointer keeps the provider alive through the restart, so that the same object can be
    // prepared again below.
    auto provider = Rewarded();
    provider->Prepare("default");
    ASSERT_TRUE(provider->IsWaiting());
    bool stopped = false;
    Core::Deinitialize([&] { stopped = true; });
    // Both conditions are awaited, since the stop callback and the end of the poll need not come
    // in the same frame.
    ASSERT_TRUE(ads.framework.RunUntil([&] { return stopped && !provider->IsWaiting(); }, 5.0));
    EXPECT_TRUE(ads.log.Contains("[CrossPromoRewardedProvider:WaitForAdReady] Cancellation requested"));

    bool started = false;
    Core::Initialize([&](bool) { started = true; });
    ASSERT_TRUE(ads.framework.RunUntil([&] { return started && Core::IsInitialized(); }, 5.0));
    // A wait that starts after the restart polls again instead of stopping at once.
    provider->Prepare("default");
    // A cancellation left over from the stop would end the new wait within this time.
    ads.framework.Advance(1.2);
    EXPECT_TRUE(provider->IsWaiting());
    ASSERT_TRUE(FeedRewarded());
    ASSERT_TRUE(ads.framework.RunUntil([&] { return provider->State() == AdState::Ready; }, 1.0));
    // The provider the new controller made gets ready as well.
    auto fresh = Rewarded();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, provider);
    // The one ad fed after the restart serves both providers: preparing the old one did not use it
    // up.
    fresh->Prepare("default");
    EXPECT_EQ(fresh->State(), AdState::Ready);
}

}  // namespace CrossPromoProviderTesting
