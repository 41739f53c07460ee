/*
 * Runs the ad selector against controllable mediation and cross-promotion providers and checks
 * which one it picks, how often it prepares them and which tag cross-promotion gets. Each table
 * row starts a new waterfall from its own settings, then makes a selector and mixes selections
 * with reports of finished shows. Those reports matter because the selector carries its history
 * from one selection to the next: intervals, the maximum and the tags depend on it. The last two
 * tests cover default settings and the replacement of unusable ones.
 */
#include "framework/garnisher/orvex_selector/OrvexSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/garnisher/orvex_selector/WaterfallTestSupport.h"

namespace OrvexTests {
namespace {

using Ads::Selectors::OrvexSelector;
using Tags = std::vector<std::string>;

// A row gets the fixture as an OrvexSelectorTest reference, and C++ does not let the derived test
// class reach protected members through a reference to its base. The names the rows use are
// therefore made public here.
class OrvexSelectorTest : public WaterfallFixture {
public:
    // The table's rows reach the fixture through these.
    using Selector = OrvexSelector<Interstitial>;
    using WaterfallFixture::cancel;
    using WaterfallFixture::Count;
    using WaterfallFixture::crossPromo;
    using WaterfallFixture::Finished;
    using WaterfallFixture::mediation;
    using WaterfallFixture::Select;
    using WaterfallFixture::world;
    // Returned as ProviderPtr so that it compares directly with the answer of a selection.
    ProviderPtr Med() const { return mediation; }
    ProviderPtr Cp() const { return crossPromo; }
};

TEST_F(OrvexSelectorTest, TheDecisionTable) {
    struct Case {
        const char* name;
        std::string section;  // members of the interstitial section
        std::function<void(OrvexSelectorTest&, Selector&)> run;
    };
    const std::vector<Case> cases = {
        {"defaults: cross-promotion backfills, internal until a mediation success, then no-fill", "",
         [](OrvexSelectorTest& t, Selector& s) {
             // Mediation cannot win in this row, so both selections give cross-promotion and only
             // the tag differs: internal-fill before the finished mediation ad, no-fill after it.
             t.mediation->rest = 'f';
             // The selector belongs to the row loop, so the shared pointer is given a deleter that
             // does nothing.
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Cp());
             EXPECT_EQ(t.crossPromo->tags, Tags{"af_sub3=internal-fill"});
             t.Finished<WaterfallMediation>(s);
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Cp());
             EXPECT_EQ(t.crossPromo->tags.back(), "af_sub3=no-fill");
         }},
        {"interval 2: two mediation ads, one cross-promotion, two mediation", R"("cpAdInterval":2)",
         [](OrvexSelectorTest& t, Selector& s) {
             auto shared = std::shared_ptr<Selector>(&s, [](auto*) {});
             std::vector<ProviderPtr> answers;
             for (int ad = 0; ad < 5; ++ad) {
                 answers.push_back(t.Select(shared));
                 // Each answer is reported as shown before the next selection, since the interval
                 // counts finished ads. Ads 1 and 2 are mediation, ad 3 is cross-promotion and
                 // restarts the count, ads 4 and 5 are mediation again.
                 if (answers.back() == t.Cp()) t.Finished<WaterfallCrossPromo>(s);
                 else t.Finished<WaterfallMediation>(s);
             }
             EXPECT_EQ(answers, (std::vector<ProviderPtr>{t.Med(), t.Med(), t.Cp(), t.Med(), t.Med()}));
             EXPECT_EQ(t.crossPromo->tags[2], "af_sub3=internal-fill");
         }},
        {"negative interval with possible-first: cross-promotion first, pre-fill", R"("cpAdInterval":-1)",
         [](OrvexSelectorTest& t, Selector& s) {
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Cp());
             EXPECT_EQ(t.crossPromo->tags, Tags{"af_sub3=pre-fill"});
             // Mediation is not prepared at all here, not even by the early prepare that the floor
             // rows count.
             EXPECT_TRUE(t.mediation->prepareCalls.empty());
         }},
        {"negative interval without possible-first: mediation until a mediation success",
         R"("cpAdInterval":-1,"crossPromoPossibleFirst":false)",
         [](OrvexSelectorTest& t, Selector& s) {
             auto shared = std::shared_ptr<Selector>(&s, [](auto*) {});
             EXPECT_EQ(t.Select(shared), t.Med());
             t.Finished<WaterfallMediation>(s, false);
             EXPECT_EQ(t.Select(shared), t.Med()) << "a failed show counts nothing";
             // This successful show is what turns the next selection to cross-promotion. Its tag
             // is then internal-fill, not the pre-fill that possible-first gives.
             t.Finished<WaterfallMediation>(s);
             EXPECT_EQ(t.Select(shared), t.Cp());
             EXPECT_EQ(t.crossPromo->tags.back(), "af_sub3=internal-fill");
         }},
        {"maximum 1: neither preferred nor tried in the cycles, still through the floor and immediate",
         R"("cpAdInterval":-1,"crossPromoMaxNumber":1,"revenueThreshold":5)",
         [](OrvexSelectorTest& t, Selector& s) {
             auto shared = std::shared_ptr<Selector>(&s, [](auto*) {});
             // Revenue times 1000 is compared with the floor: 0.01 gives 10, above 5, so this
             // first pick comes from the negative interval and not from the floor.
             t.mediation->revenue = 0.01;
             EXPECT_EQ(t.Select(shared), t.Cp());
             t.Finished<WaterfallCrossPromo>(s);
             t.mediation->rest = 'f';
             // The first selection has already prepared cross-promotion, so the check below
             // compares with this count and not with zero.
             const std::size_t before = t.crossPromo->prepareCalls.size();
             EXPECT_EQ(t.Select(shared), nullptr);
             EXPECT_EQ(t.crossPromo->prepareCalls.size(), before) << "not tried as fallback";
             EXPECT_EQ(t.mediation->prepareCalls.size(), 4u) << "the first prepare and three cycles";
             // 0.004 gives 4, below the floor of 5, and cross-promotion is taken although its
             // maximum of 1 is used up.
             t.mediation->revenue = 0.004;
             EXPECT_EQ(t.Select(shared), t.Cp());
             EXPECT_EQ(t.crossPromo->tags.back(), "af_sub3=ecpm-fill");
             // Back to 10, so the floor no longer applies. With mediation unready, cross-promotion
             // can win only by being ready in an immediate selection.
             t.mediation->revenue = 0.01;
             t.mediation->rest = '-';
             t.crossPromo->ready = true;
             EXPECT_EQ(t.Select(shared, true), t.Cp());
         }},
        {"floor 5, eCPM 4: cross-promotion prepared first, ecpm-fill", R"("revenueThreshold":5)",
         [](OrvexSelectorTest& t, Selector& s) {
             // 0.004 times 1000 is 4, below the floor of 5, so mediation's early prepare is not
             // followed by an attempt.
             t.mediation->revenue = 0.004;
             t.mediation->rest = '-';
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Cp());
             EXPECT_EQ(t.crossPromo->tags, Tags{"af_sub3=ecpm-fill"});
             EXPECT_EQ(t.mediation->prepareCalls.size(), 1u) << "only the early prepare";
         }},
        {"floor 5, eCPM exactly 5: mediation stays", R"("revenueThreshold":5)",
         [](OrvexSelectorTest& t, Selector& s) {
             // 0.005 times 1000 is exactly 5. The floor acts only on values below it, so
             // cross-promotion is not even prepared.
             t.mediation->revenue = 0.005;
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Med());
             EXPECT_TRUE(t.crossPromo->prepareCalls.empty());
         }},
        {"immediate: an unready preferred, a ready fallback at once", "",
         [](OrvexSelectorTest& t, Selector& s) {
             t.mediation->rest = '-';
             t.crossPromo->ready = true;
             // Called directly and not through Select, so the task can be examined before any
             // frame has passed.
             auto task = s.SelectProvider({t.mediation, t.crossPromo}, "menu", true, {});
             ASSERT_TRUE(task.IsCompleted()) << "no frame needed";
             EXPECT_EQ(task.Result(), t.Cp());
         }},
        {"ready in the frame its time-out ends: the attempt fails", R"("mediationTimeout":500)",
         [](OrvexSelectorTest& t, Selector& s) {
             t.crossPromo->rest = 'f';
             t.mediation->rest = '-';
             // The second prepare (the attempt's own) turns ready with its time-out.
             auto inner = t.mediation->onPrepare;
             // Wraps the existing handler and runs it first, so the provider's usual behaviour
             // stays. Prepare 1 is the early one and schedules nothing; prepare 2 reports Ready
             // after 500 ms, the same moment its time-out of 500 ms ends. That attempt counts as
             // failed, cross-promotion fails too, and cycle 2 finds mediation ready.
             t.mediation->onPrepare = [inner, &t](auto& p) {
                 inner(p);
                 if (p.prepareCalls.size() != 2) return;
                 Engine::Delay(500).state()->OnCompleted([&t] { t.mediation->Report(Ads::AdState::Ready); }, nullptr);
             };
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), t.Med()) << "in the next cycle";
             // The searched text stops at "isReady=", which leaves open what the flag was in that
             // frame.
             EXPECT_EQ(t.Count("PrepareOrTimeout: Timeout occured after 500 ms for WaterfallMediation isReady="), 1u);
             EXPECT_EQ(t.Count("starting cycle 2 of 3"), 1u);
         }},
        {"both failing: three cycles 100 ms apart, then nothing", "",
         [](OrvexSelectorTest& t, Selector& s) {
             t.mediation->rest = 'f';
             t.crossPromo->rest = 'f';
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {})), nullptr);
             // Index 0 is the early prepare and 1 to 3 are the cycles, so the 100 ms pauses lie
             // between 1, 2 and 3. The tolerance of 0.02 s leaves room for the length of a frame.
             ASSERT_EQ(t.mediation->prepareTimes.size(), 4u);
             EXPECT_NEAR(t.mediation->prepareTimes[2] - t.mediation->prepareTimes[1], 0.1, 0.02);
             EXPECT_NEAR(t.mediation->prepareTimes[3] - t.mediation->prepareTimes[2], 0.1, 0.02);
             // One fewer than mediation, because cross-promotion gets no early prepare.
             EXPECT_EQ(t.crossPromo->prepareCalls.size(), 3u);
             EXPECT_EQ(t.Count("[OrvexSelector:Interstitial] Selector failed to find a provider after 3 retries"), 1u);
         }},
        {"cancelled in the pause: the selection fails as cancelled", "",
         [](OrvexSelectorTest& t, Selector& s) {
             t.mediation->rest = 'f';
             t.crossPromo->rest = 'f';
             auto task = s.SelectProvider({t.mediation, t.crossPromo}, "menu", false, t.cancel.Token());
             // One frame is enough for both providers to fail the first cycle, which puts the
             // selection into the pause before the second.
             t.world->StepFrame();
             ASSERT_FALSE(task.IsCompleted()) << "pausing";
             t.cancel.Cancel();
             t.world->StepFrame();
             ASSERT_TRUE(task.IsCompleted());
             // Cancelling must stay distinct from finding nothing, which completes with a null
             // provider as in the row before.
             EXPECT_TRUE(task.IsCanceled());
         }},
        {"only a cross-promotion provider: one prepare, no tag", R"("cpAdInterval":2)",
         [](OrvexSelectorTest& t, Selector& s) {
             // Interval 2 would ask for two mediation ads first, but without a mediation provider
             // the rules and the cycles are skipped.
             EXPECT_EQ(t.Select(std::shared_ptr<Selector>(&s, [](auto*) {}), false, {t.crossPromo}), t.Cp());
             EXPECT_EQ(t.crossPromo->prepareCalls.size(), 1u);
             EXPECT_TRUE(t.crossPromo->tags.empty());
             EXPECT_EQ(t.Count("[OrvexSelector:Interstitial] No mediation provider found for result IInterstitialAdResult"), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRow();
        StartWaterfall(Section(c.section));
        // Made after StartWaterfall because it takes up its section's settings on construction. It
        // ends with the row, so no history of shows reaches the next one.
        Selector selector;
        c.run(*this, selector);
    }
}

TEST_F(OrvexSelectorTest, AFormatWithoutASectionRunsOnTheDefaults) {
    StartWaterfall(R"({"importFirebaseConfig":false,"interstitialConfiguration":{"retryCount":1}})");
    // The start itself may already have logged this line, so the check below asks for exactly one
    // more and not for a total of one.
    const std::size_t controllersLines = Count("[OrvexSelector] No configuration found for IBannerAdResult, creating default");
    OrvexSelector<Ads::IBannerAdResult> banner;
    ASSERT_NE(banner.AdUnitConfig(), nullptr);
    const auto& config = *banner.AdUnitConfig();
    EXPECT_EQ(config.mediationTimeout, 15000);
    EXPECT_EQ(config.retryCount, 3);
    EXPECT_EQ(config.cpAdInterval, 0);
    EXPECT_EQ(config.crossPromoMaxNumber, 0);
    EXPECT_TRUE(config.crossPromoPossibleFirst);
    EXPECT_EQ(config.revenueThreshold, 0.0);
    EXPECT_EQ(Count("[OrvexSelector] No configuration found for IBannerAdResult, creating default"), controllersLines + 1);
    // The same start also has a section for this format: its retryCount of 1 is kept and not
    // replaced by the default of 3.
    Selector interstitial;
    EXPECT_EQ(interstitial.AdUnitConfig()->retryCount, 1) << "the section's own values";
}

TEST_F(OrvexSelectorTest, SettingsThatCannotRunAreReplaced) {
    StartWaterfall(
        R"({"importFirebaseConfig":false,"waitBeforeRetry":-5,"interstitialConfiguration":{"mediationTimeout":-1,"retryCount":0,"cpAdInterval":-1}})");
    // Of the four odd numbers three are replaced: a time-out of -1, a retryCount of 0, which would
    // allow no cycle, and a wait of -5.
    Selector selector;
    EXPECT_EQ(selector.AdUnitConfig()->mediationTimeout, 15000);
    EXPECT_EQ(selector.AdUnitConfig()->retryCount, 3);
    EXPECT_EQ(selector.AdUnitConfig()->cpAdInterval, -1) << "a negative interval has a meaning";
    // The wait belongs to the whole node and not to one format, so it is read from the
    // configuration; the replacement is therefore written back there.
    EXPECT_EQ(Core::Config()->GetConfigNode<Ads::Selectors::OrvexSelectorConfigNode>("OrvexSelectorConfigNode")->waitBeforeRetry,
              100);
}

}  // namespace
}  // namespace OrvexTests
