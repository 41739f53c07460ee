/*
 * Drives the two cross-promotion selectors over simulated interstitial providers and checks who is
 * asked to prepare, when, and who is chosen. The fixture starts the dummy ads, lets the start-up
 * prepares run out and resets both providers, so a selection begins with neither of them prepared.
 * A test then starts a selection, moves the world's clock by hand and reads the task, the recorded
 * provider states and the log. The simulated time that has passed decides what may have happened,
 * so the Advance amounts are part of what is tested.
 */
#include "framework/modules/advertisements/selectors/CrossPromoFirstSelector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/modules/advertisements/selectors/CrossPromoLastSelector.h"
#include "tests/framework/extras/dummy_ads_provider/DummyAdsTestSupport.h"

namespace DummyAdsTests {
namespace {

using Interstitial = Ads::IInterstitialAdResult;
using ProviderPtr = std::shared_ptr<Ads::IAdUnitProvider<Interstitial>>;
constexpr const char* FallBackLine =
    "[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to default provider.";

// The simulated interstitial providers, un-prepared, and selections over them.
class CrossPromoSelectorTest : public DummyAdsFramework {
protected:
    void SetUp() override {
        DummyAdsFramework::SetUp();
        StartDummy();
        mediation = Provider<Dummy::DummyMediationInterstitialProvider, Interstitial>();
        crossPromo = Provider<Dummy::DummyCrossPromoInterstitialProvider, Interstitial>();
        ASSERT_TRUE(mediation && crossPromo);
        world->Advance(3.0f);  // the start-up prepares end
        mediation->Reset();
        crossPromo->Reset();
        // Recording starts after the resets, so the lists hold what the test itself causes; the
        // empty() checks on crossPromoStates depend on this order.
        Record(*mediation, mediationStates);
        Record(*crossPromo, crossPromoStates);
    }
    // Runs until the selection ends or `seconds` have passed.
    Engine::Task<ProviderPtr> Run(Ads::ISelector<Interstitial>& selector, std::vector<ProviderPtr> list, float seconds) {
        auto task = selector.SelectProvider(list, "menu", false, {});
        // The task may still be running when the time is up, so callers assert IsCompleted before
        // they read Result.
        world->Advance(seconds, 0.1f);
        return task;
    }
    std::size_t Prepares(const std::vector<std::string>& states) const {
        std::size_t found = 0;
        for (const auto& s : states)
            if (s.ends_with(":Preparing")) ++found;
        return found;
    }

    std::shared_ptr<Dummy::DummyMediationInterstitialProvider> mediation;
    std::shared_ptr<Dummy::DummyCrossPromoInterstitialProvider> crossPromo;
    std::vector<std::string> mediationStates, crossPromoStates;
};

TEST_F(CrossPromoSelectorTest, CrossPromotionFirstFallsBackToTheFirstReadyOfAll) {
    crossPromo->SetFailPrepare(true);
    Ads::Selectors::CrossPromoFirstSelector<Interstitial> selector;
    auto task = selector.SelectProvider({mediation, crossPromo}, "menu", false, {});
    // 0.4 s is still inside the failing prepare; the next 0.2 s brings the total to 0.6 s, just
    // past its failure at half a second.
    world->Advance(0.4f, 0.1f);
    EXPECT_EQ(Count(FallBackLine), 0u);
    EXPECT_EQ(Prepares(mediationStates), 0u) << "the cross-promotion provider alone first";
    world->Advance(0.2f, 0.1f);
    EXPECT_EQ(Count(FallBackLine), 1u) << "its failure after half a second";
    EXPECT_EQ(Prepares(crossPromoStates), 2u) << "tried again among all";
    world->Advance(2.5f, 0.1f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), ProviderPtr(mediation));

    // Without a cross-promotion provider the first-ready selection decides, silently.
    mediation->Reset();
    auto alone = Run(selector, {mediation}, 2.5f);
    ASSERT_TRUE(alone.IsCompleted());
    EXPECT_EQ(alone.Result(), ProviderPtr(mediation));
    // The log is not cleared between the two halves, so a count that stays at 1 means this run
    // added no line.
    EXPECT_EQ(Count(FallBackLine), 1u);
}

TEST_F(CrossPromoSelectorTest, CrossPromotionLastAsksTheMediationProviderAloneFirst) {
    Ads::Selectors::CrossPromoLastSelector<Interstitial> selector;
    // Cross-promotion stands first in the list, so the choice of mediation cannot come from list
    // order.
    auto task = Run(selector, {crossPromo, mediation}, 2.5f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), ProviderPtr(mediation));
    EXPECT_TRUE(crossPromoStates.empty()) << "never prepared";
    EXPECT_EQ(Count(FallBackLine), 0u);

    // A mediation provider that never answers: the ad layer's time-out, then the first ready of all.
    auto silent = std::make_shared<AdTests::ScriptedProvider<Interstitial, Ads::InterstitialAdResult, 7>>();
    auto waiting = selector.SelectProvider({silent, crossPromo}, "menu", false, {});
    world->Advance(9.9f, 0.1f);
    EXPECT_EQ(silent->prepareCalls.size(), 1u);
    EXPECT_TRUE(crossPromoStates.empty()) << "still waiting for mediation";
    // This brings the total to 12.4 s, which leaves room for the time-out and then for the
    // cross-promotion prepare.
    world->Advance(2.5f, 0.1f);
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), ProviderPtr(crossPromo));
    EXPECT_EQ(silent->prepareCalls.size(), 2u) << "the first-ready selection asks it again";
}

}  // namespace
}  // namespace DummyAdsTests
