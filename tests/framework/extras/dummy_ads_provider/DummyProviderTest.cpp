/*
 * Checks the simulated providers inside the started framework: their place in a controller's list,
 * the switch that creates them, and the ways a prepare or a show can fail. Failures are set on a
 * provider beforehand, then simulated time is advanced past the expected delay. Times are compared
 * relative to the moment of the call, because start-up has already used some frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/modules/applovin_max_provider/AlMaxRewardedProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoRewardedProvider.h"
#include "tests/framework/extras/dummy_ads_provider/DummyAdsTestSupport.h"

namespace DummyAdsTests {
namespace {

using RewardedResultPtr = std::shared_ptr<Ads::IRewardedAdResult>;

class DummyProviderTest : public DummyAdsFramework {};

TEST_F(DummyProviderTest, ProvidersStartLoudlyAndLeadTheirFormatsMediationFirst) {
    // Has to be set before the start, which builds the provider lists. It accounts for the last
    // two of the four providers below.
    withMediation = true;
    StartDummy();
    auto rewarded = Controller<Ads::IRewardedAdResult>();
    ASSERT_NE(rewarded, nullptr);
    ASSERT_EQ(rewarded->Providers().size(), 4u);
    EXPECT_NE(std::dynamic_pointer_cast<Dummy::DummyMediationRewardedProvider>(rewarded->Providers()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Dummy::DummyCrossPromoRewardedProvider>(rewarded->Providers()[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Lumora::Advertisements::AppLovinMAX::AlMaxRewardedProvider>(rewarded->Providers()[2]),
              nullptr)
        << "the mediation SDK's provider comes after the simulated ones";
    EXPECT_NE(std::dynamic_pointer_cast<Lumora::Advertisements::CrossPromoProvider::CrossPromoRewardedProvider>(
                  rewarded->Providers()[3]),
              nullptr)
        << "the cross-promotion provider after the mediation one";
    EXPECT_EQ(Count("[DummyMediationRewardedProvider] Changing state from"), 1u)
        << "Initialize goes through the notifying state property";
    auto cross = Provider<Dummy::DummyCrossPromoInterstitialProvider, Ads::IInterstitialAdResult>();
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->Configuration()->adUnitHeader, "CrossPromotion Interstitial");
    cross->AddTrackingParameter("campaign", "x");  // ignored
    EXPECT_TRUE(rewarded->IsReady()) << "the start-up prepare is ready in its own step";
}

TEST_F(DummyProviderTest, WithoutTheSwitchNoSimulatedProviderIsMade) {
    // Calls Start directly because DummyAdsNode always writes the switch as true. The controller
    // is used without a null check, so it has to exist even with no ad units configured and no
    // provider in it.
    Start(R"({"useDummyProvidersOnDevice":false})");
    world->StepFrames(2);
    EXPECT_TRUE(Controller<Ads::IRewardedAdResult>()->Providers().empty());
}

TEST_F(DummyProviderTest, APrepareWithoutAdsFailsAfterHalfASecond) {
    StartDummy();
    auto interstitial = Provider<Dummy::DummyMediationInterstitialProvider, Ads::IInterstitialAdResult>();
    ASSERT_NE(interstitial, nullptr);
    // Start-up has already prepared the ads, so the provider is put back first. Recording begins
    // after this, which keeps the reset's own state change out of the list.
    interstitial->Reset();
    interstitial->SetFailPrepare(true);
    std::vector<std::string> states;
    Record(*interstitial, states);
    const std::string start = Tenths();
    interstitial->Prepare("menu");
    world->Advance(1.0f, 0.1f);
    // With a start at tenth 3 the list is "3:Preparing", "8:PrepareFailed". The clock runs half a
    // second beyond the failure, so a further state change in that time would show up as an extra
    // entry.
    EXPECT_EQ(states, (std::vector<std::string>{start + ":Preparing", std::to_string(std::stoi(start) + 5) + ":PrepareFailed"}));
    EXPECT_FALSE(interstitial->IsReady());
}

TEST_F(DummyProviderTest, AnySimulatedPrepareGivesBothRewardedProvidersAdsAgain) {
    StartDummy();
    auto mediation = Provider<Dummy::DummyMediationRewardedProvider, Ads::IRewardedAdResult>();
    auto cross = Provider<Dummy::DummyCrossPromoRewardedProvider, Ads::IRewardedAdResult>();
    // Both rewarded providers are set to fail, and neither is prepared itself. It is the
    // interstitial's Prepare that replaces their records, so the setting on one format does not
    // survive a prepare on another.
    mediation->SetFailPrepare(true);
    cross->SetFailPrepare(true);
    auto before = cross->Configuration();
    Provider<Dummy::DummyMediationInterstitialProvider, Ads::IInterstitialAdResult>()->Prepare("menu");
    EXPECT_TRUE(mediation->Configuration()->hasAds);
    EXPECT_TRUE(cross->Configuration()->hasAds);
    EXPECT_NE(cross->Configuration(), before) << "a fresh default record";
    // The new record carries the default header, not a format's own such as the "CrossPromotion
    // Interstitial" of the first test.
    EXPECT_EQ(cross->Configuration()->adUnitHeader, "AdUnit not entered");
}

TEST_F(DummyProviderTest, AShowSetToFailEndsInShowFailedAfterTheDelay) {
    StartDummy();
    auto rewarded = Controller<Ads::IRewardedAdResult>();
    // Every provider is set to fail, so the outcome does not depend on which one the selector
    // picks. The cast result is used unchecked, which needs a list of simulated providers alone;
    // withMediation is left unset for that.
    for (const auto& provider : rewarded->Providers())
        std::dynamic_pointer_cast<Ads::DummyProvider::IDummyAdProvider<Ads::IRewardedAdResult>>(provider)->SetShowWillFail(true);
    auto mediation = Provider<Dummy::DummyMediationRewardedProvider, Ads::IRewardedAdResult>();
    std::vector<std::string> states;
    Record(*mediation, states);
    RewardedResultPtr result;
    std::string finishedAt;
    const int start = std::stoi(Tenths());
    rewarded->Show([&](const RewardedResultPtr& r) {
        result = r;
        // Taken inside the callback, since after the Advance below the clock stands at a full
        // second and not at the moment of the failure.
        finishedAt = Tenths();
    }, "shop");
    world->Advance(1.0f, 0.1f);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->WasSuccess());
    EXPECT_EQ(result->ErrorDescription(), " [ShowFailed]");
    EXPECT_EQ(result->Placement(), "shop");
    EXPECT_EQ(finishedAt, std::to_string(start + 2));
    ASSERT_FALSE(states.empty());
    // Only the last entry is compared; the states passed on the way there are left open.
    EXPECT_EQ(states.back(), std::to_string(start + 2) + ":ShowFailed");
    EXPECT_TRUE(log.Contains("[DummyMediationRewardedProvider] Ad failing due to set showFailedProbability."));
    EXPECT_EQ(Count("WillShow"), 0u) << "no WillShow from a simulated provider";
}

TEST_F(DummyProviderTest, AMissingTemplateIsLoggedAndTheShowFails) {
    StartDummy(R"({"mediationCanvasTemplate":"NoSuchCanvas"})");
    auto interstitial = Controller<Ads::IInterstitialAdResult>();
    std::shared_ptr<Ads::IInterstitialAdResult> result;
    // Tells a callback that came with a null result apart from one that never came.
    bool ended = false;
    interstitial->Show([&](const std::shared_ptr<Ads::IInterstitialAdResult>& r) {
        result = r;
        ended = true;
    });
    world->Advance(1.0f, 0.1f);
    EXPECT_TRUE(log.Contains("[AdvertisementsDummyConfigNode:CreateAdShowerInstance] No canvas template 'NoSuchCanvas'"));
    // The node above names only the mediation template, so the cross-promotion one keeps its
    // default name.
    EXPECT_TRUE(log.Contains("cross-promotion template 'CanvasDummyCrossPromoAd'"));
    ASSERT_TRUE(ended);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->WasSuccess());
}

}  // namespace
}  // namespace DummyAdsTests
