/*
 * Drives a threshold calculator with growing ad revenue and checks which steps of its ladder are
 * announced, then checks the event names built from steps and the validation of the configured
 * ladders. The fixture adds money to the revenue object the calculator was given, asks for a
 * calculation and collects the reported steps. Revenue and position on the ladder carry over from
 * one call to the next, so the order of calls within a test decides its expected values.
 */
#include "framework/modules/business_logic/ThresholdCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/modules/business_logic/AdImpressionTracking.h"
#include "framework/modules/business_logic/LifetimeRevenue.h"
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"

namespace {

using Lumora::BusinessLogic::AdImpressionTracking;
using Lumora::BusinessLogic::LifetimeRevenue;
using Lumora::BusinessLogic::ThresholdCalculator;
using Lumora::BusinessLogic::Configuration::BusinessLogicConfigNode;
using Lumora::BusinessLogic::Configuration::ThresholdCalculatorConfiguration;

// No framework runs here: the total lives in memory only.
class ThresholdCalculatorTest : public ::testing::Test {
protected:
    // The argument is an increment, not a total: Announce(0.1) followed by Announce(0.15)
    // calculates at a total of about 0.25. Announce(0.0) asks again at an unchanged total.
    std::vector<float> Announce(double addedRevenue) {
        revenue->Increase(addedRevenue);
        std::vector<float> reached;
        calculator.CalculateThreshold([&](float step) { reached.push_back(step); });
        return reached;
    }
    // The calculator's initialiser uses both the ladder and the revenue, and members are built in
    // declaration order, so these two must stay above it.
    ThresholdCalculatorConfiguration ladder{{0.0f, 0.1f, 0.2f, 0.5f, 1.0f}, true};
    std::shared_ptr<LifetimeRevenue> revenue = std::make_shared<LifetimeRevenue>("test_total");
    ThresholdCalculator calculator{ladder, revenue};
};

TEST(ThresholdEventNamesTest, StepsBecomeTheDestinationsNames) {
    const struct {
        float step;
        // The first name keeps just the digits the step needs, so 50 has no fraction, while the
        // second has two decimals. 0.125 is exact in binary and a true tie between 0.12 and 0.13;
        // the expected 0_13 means ties round up.
        const char* firebase;
        const char* facebook;
    } cases[] = {
        {0.1f, "ad_revenue_over_0_1", "ad_revenue_0_10_usd"},   {1.0f, "ad_revenue_over_1", "ad_revenue_1_00_usd"},
        {1.5f, "ad_revenue_over_1_5", "ad_revenue_1_50_usd"},   {50.0f, "ad_revenue_over_50", "ad_revenue_50_00_usd"},
        {0.125f, "ad_revenue_over_0_125", "ad_revenue_0_13_usd"}, {0.3f, "ad_revenue_over_0_3", "ad_revenue_0_30_usd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firebase);
        EXPECT_EQ(AdImpressionTracking::FirebaseThresholdName(c.step), c.firebase);
        EXPECT_EQ(AdImpressionTracking::FacebookThresholdName(c.step), c.facebook);
    }
}

TEST_F(ThresholdCalculatorTest, ReachedStepsAreAnnouncedOnceInAscendingOrder) {
    // The float 0.1 widened to double lies above the double 0.1.
    EXPECT_EQ(Announce(0.1), std::vector<float>{});
    EXPECT_EQ(calculator.ActualThreshold(), 0.0f);
    EXPECT_EQ(Announce(0.15), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(Announce(0.0), std::vector<float>{});
    // The total goes from 0.25 to 1.25 and passes two steps at once; both are reported, not just
    // the highest.
    EXPECT_EQ(Announce(1.0), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(Announce(5.0), std::vector<float>{});
    EXPECT_EQ(calculator.ActualThreshold(), 1.0f);
}

// The position moves on even while nothing is announced. At 0.25 the steps 0.1 and 0.2 pass
// silently; at 0.55, with events on again, just 0.5 is reported.
TEST_F(ThresholdCalculatorTest, StepsPassedWhileEventsAreOffAreLost) {
    calculator.SetEventsEnabled(false);
    EXPECT_FALSE(ladder.eventsEnabled);  // the ladder object itself
    EXPECT_EQ(Announce(0.25), std::vector<float>{});
    calculator.SetEventsEnabled(true);
    EXPECT_EQ(Announce(0.3), std::vector<float>{0.5f});
}

TEST_F(ThresholdCalculatorTest, ANewLadderIsWalkedFromItsFloor) {
    revenue->Increase(0.6);
    calculator.CalculateActualThreshold();
    // 0.6 lies between 0.5 at index 3 and 1.0 at index 4. That index would be out of range for the
    // two-step ladder that follows.
    EXPECT_EQ(calculator.ActualThresholdIndex(), 3);
    ThresholdCalculatorConfiguration shorter{{0.0f, 2.0f}, true};
    calculator.UpdateConfiguration(shorter);
    EXPECT_EQ(calculator.ActualThresholdIndex(), 0);
    EXPECT_EQ(Announce(1.5), std::vector<float>{2.0f});
    ThresholdCalculatorConfiguration empty{{}, true};
    calculator.UpdateConfiguration(empty);
    // A ladder without steps answers 0 instead of reading an element.
    EXPECT_EQ(calculator.ActualThreshold(), 0.0f);
    EXPECT_EQ(Announce(1.0), std::vector<float>{});
}

TEST(BusinessLogicConfigNodeTest, OnlyTheFirebaseLadderIsPutInOrder) {
    BusinessLogicConfigNode node;
    EXPECT_TRUE(node.importFirebaseConfig);
    EXPECT_EQ(node.firebaseAdRevenueThresholds.thresholds.size(), 8u);
    EXPECT_FALSE(node.mmpAdRevenueThresholds.eventsEnabled);
    EXPECT_EQ(node.facebookAdRevenueThresholds.thresholds.back(), 50.0f);
    node.firebaseAdRevenueThresholds.thresholds = {0.5f, 0.1f};
    node.mmpAdRevenueThresholds.thresholds = {0.5f, 0.1f};
    node.Validate();
    // Validation sorts this list and puts the missing 0 in front; a cleared list ends up as that
    // single 0.
    EXPECT_EQ(node.firebaseAdRevenueThresholds.thresholds, (std::vector<float>{0.0f, 0.1f, 0.5f}));
    EXPECT_EQ(node.mmpAdRevenueThresholds.thresholds, (std::vector<float>{0.5f, 0.1f}));
    EXPECT_FALSE(node.mmpAdRevenueThresholds.IsWellFormed());
    node.firebaseAdRevenueThresholds.thresholds.clear();
    node.Validate();
    EXPECT_EQ(node.firebaseAdRevenueThresholds.thresholds, std::vector<float>{0.0f});
}

}  // namespace
