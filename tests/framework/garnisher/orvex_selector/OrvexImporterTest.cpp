/*
 * Checks how remote-config texts become ad-unit settings in a selector node, and when the importer
 * counts as waiting for them. Each conversion case takes a node with recognisable values and a
 * fresh fake service, starts an import, answers the fetch by hand and reads the node's settings
 * back. The other tests follow the waiting flag through failure, late readiness, values that are
 * already there, and an absent section or service. ImportConfig has to come before Answer or Fail,
 * because those reach only fetches already queued.
 */
#include "framework/garnisher/orvex_selector/OrvexFirebaseConfigurationImporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "tests/framework/advertisements/AdTestSupport.h"
#include "tests/framework/garnisher/orvex_selector/FakeRemoteConfigService.h"

namespace OrvexTests {
namespace {

namespace Ads = Lumora::Advertisements;
using Ads::Selectors::OrvexFirebaseConfigurationImporter;
using Ads::Selectors::OrvexSelectorAdUnitConfig;
using Ads::Selectors::OrvexSelectorConfigNode;

// Gives each format a record of its own, so a write to the wrong format is visible. A test that
// needs an absent section resets that pointer itself.
OrvexSelectorConfigNode NodeWithSections() {
    OrvexSelectorConfigNode node;
    node.interstitialConfiguration = std::make_shared<OrvexSelectorAdUnitConfig>();
    node.rewardedVideoConfiguration = std::make_shared<OrvexSelectorAdUnitConfig>();
    node.bannerConfiguration = std::make_shared<OrvexSelectorAdUnitConfig>();
    // Distinct configured values, so "unchanged" is visible.
    for (auto* section : {&node.interstitialConfiguration, &node.rewardedVideoConfiguration, &node.bannerConfiguration}) {
        (*section)->cpAdInterval = 7;
        (*section)->crossPromoMaxNumber = 4;
        (*section)->crossPromoPossibleFirst = false;
        (*section)->revenueThreshold = 1.5;
    }
    return node;
}

// The ad fixture for its world and log lines; no framework is started.
class OrvexImporterTest : public AdTests::AdFramework {
protected:
    // Used by the tests that keep one service throughout; the conversion table makes a new one for
    // each case instead.
    std::shared_ptr<FakeRemoteConfigService> service = std::make_shared<FakeRemoteConfigService>();
};

TEST_F(OrvexImporterTest, RemoteTextsMapOntoTheFormatsSettings) {
    struct Case {
        const char* name;
        std::function<void(OrvexSelectorConfigNode&, FakeRemoteConfigService&)> run;  // imports and answers
        std::function<void(const OrvexSelectorConfigNode&)> check;
    };
    // Builds the run step for a rewarded case. The returned lambda copies `values`, because the
    // braced argument in the table is gone by the time the case runs.
    auto rewarded = [](const FakeRemoteConfigService::Values& values) {
        return [values](OrvexSelectorConfigNode& node, FakeRemoteConfigService& remote) {
            OrvexFirebaseConfigurationImporter<Ads::IRewardedAdResult> importer;
            // The service lives on the stack of the case loop, so the shared pointer gets a
            // deleter that does nothing. The importer stays in scope until Answer has returned and
            // the callback has run.
            importer.ImportConfig(node, std::shared_ptr<FakeRemoteConfigService>(&remote, [](auto*) {}));
            remote.Answer(values);
        };
    };
    auto interstitial = [](const FakeRemoteConfigService::Values& values) {
        return [values](OrvexSelectorConfigNode& node, FakeRemoteConfigService& remote) {
            OrvexFirebaseConfigurationImporter<Ads::IInterstitialAdResult> importer;
            importer.ImportConfig(node, std::shared_ptr<FakeRemoteConfigService>(&remote, [](auto*) {}));
            remote.Answer(values);
        };
    };
    auto interval = [](int expected) {
        return [expected](const OrvexSelectorConfigNode& node) {
            EXPECT_EQ(node.rewardedVideoConfiguration->cpAdInterval, expected);
        };
    };
    auto possibleFirst = [](bool expected) {
        return [expected](const OrvexSelectorConfigNode& node) {
            EXPECT_EQ(node.interstitialConfiguration->crossPromoPossibleFirst, expected);
        };
    };
    auto threshold = [](double expected) {
        return [expected](const OrvexSelectorConfigNode& node) {
            EXPECT_DOUBLE_EQ(node.rewardedVideoConfiguration->revenueThreshold, expected);
        };
    };
    // An expected value equal to the one from NodeWithSections, 7 for the interval or 1.5 for the
    // threshold, means the text was refused and the setting left alone. A first key that is
    // present decides even when its text is empty or unusable: "2x" beside an alternative of "5"
    // gives 7, not 5. 4294967296 is 2^32 and would become 0 if cut to 32 bits, so 7 there shows a
    // refusal and not a wrap.
    const std::vector<Case> cases = {
        {"first key decides", rewarded({{"CPRewardedInterval", "3"}, {"DeroRewardedInterval", "5"}}), interval(3)},
        {"alternative key alone", rewarded({{"DeroRewardedInterval", "5"}}), interval(5)},
        {"empty first key hides the alternative", rewarded({{"CPRewardedInterval", ""}, {"DeroRewardedInterval", "5"}}),
         interval(7)},
        {"unusable first key hides the alternative", rewarded({{"CPRewardedInterval", "2x"}, {"DeroRewardedInterval", "5"}}),
         interval(7)},
        {"beyond 32 bits", rewarded({{"CPRewardedInterval", "4294967296"}}), interval(7)},
        {"negative interval", rewarded({{"CPRewardedInterval", "-1"}}), interval(-1)},
        {"maximum", rewarded({{"DeroRewardedMaxNumber", "2"}}),
         [](const OrvexSelectorConfigNode& node) { EXPECT_EQ(node.rewardedVideoConfiguration->crossPromoMaxNumber, 2); }},
        {"True", interstitial({{"CpInterstitialPossibleFirst", "True"}}), possibleFirst(true)},
        {"TRUE", interstitial({{"CpInterstitialPossibleFirst", "TRUE"}}), possibleFirst(true)},
        {"1 is not true",
         [](OrvexSelectorConfigNode& node, FakeRemoteConfigService& remote) {
             // Starts from true, since with the prepared false nobody could tell whether "1" was
             // written as false or ignored.
             node.interstitialConfiguration->crossPromoPossibleFirst = true;
             OrvexFirebaseConfigurationImporter<Ads::IInterstitialAdResult> importer;
             importer.ImportConfig(node, std::shared_ptr<FakeRemoteConfigService>(&remote, [](auto*) {}));
             remote.Answer({{"CpInterstitialPossibleFirst", "1"}});
         },
         possibleFirst(false)},
        {"yes is not true", interstitial({{"CpInterstitialPossibleFirst", "yes"}}), possibleFirst(false)},
        {"the banner has no possible-first key",
         [](OrvexSelectorConfigNode& node, FakeRemoteConfigService& remote) {
             OrvexFirebaseConfigurationImporter<Ads::IBannerAdResult> importer;
             importer.ImportConfig(node, std::shared_ptr<FakeRemoteConfigService>(&remote, [](auto*) {}));
             // The interval of 9 proves that the banner import ran at all; without it the two
             // flags that stay false would show nothing.
             remote.Answer({{"CpBannerPossibleFirst", "TRUE"}, {"CpInterstitialPossibleFirst", "TRUE"},
                            {"CPBannerInterval", "9"}});
         },
         [](const OrvexSelectorConfigNode& node) {
             EXPECT_FALSE(node.bannerConfiguration->crossPromoPossibleFirst);
             EXPECT_EQ(node.bannerConfiguration->cpAdInterval, 9);
             EXPECT_FALSE(node.interstitialConfiguration->crossPromoPossibleFirst) << "another format's keys";
         }},
        {"invariant decimal on a comma-decimal device",
         [&](OrvexSelectorConfigNode& node, FakeRemoteConfigService& remote) {
             // Nothing sets the locale back, so the cases after this one run under de-DE too.
             // "2,5" is therefore refused even on a device that writes decimals with a comma.
             world->device().SetLocale("de-DE");
             rewarded({{"MediationRewardedRevenueThreshold", "2.5"}})(node, remote);
         },
         threshold(2.5)},
        {"nan", rewarded({{"MediationRewardedRevenueThreshold", "nan"}}), threshold(1.5)},
        {"inf", rewarded({{"MediationRewardedRevenueThreshold", "inf"}}), threshold(1.5)},
        {"comma text", rewarded({{"MediationRewardedRevenueThreshold", "2,5"}}), threshold(1.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case. A service kept from the case before would already hold values, and
        // the import would apply those at once instead of queuing a fetch.
        OrvexSelectorConfigNode node = NodeWithSections();
        FakeRemoteConfigService remote;
        c.run(node, remote);
        c.check(node);
    }
    // The log is read over the whole table; the value 3 comes from the first case.
    EXPECT_FALSE(Lines("[OrvexFirebaseConfigurationImporter] CrossPromoAdInterval set from firebase for IRewardedAdResult 3.").empty());
}

TEST_F(OrvexImporterTest, TheWaitingFlagFollowsTheFetch) {
    OrvexSelectorConfigNode node = NodeWithSections();
    {
        // The inner scope ends this importer before the service is made unready, so the readiness
        // events further down concern only the second importer.
        OrvexFirebaseConfigurationImporter<Ads::IRewardedAdResult> importer;
        importer.ImportConfig(node, service);
        EXPECT_TRUE(importer.IsWaitingForFirebaseConfig());
        service->Fail();
        EXPECT_FALSE(importer.IsWaitingForFirebaseConfig()) << "a failed fetch ends the wait";
        // Failure leaves the configured 7 in place.
        EXPECT_EQ(node.rewardedVideoConfiguration->cpAdInterval, 7);
    }
    // Not ready yet: the fetch starts with readiness, and again with every later readiness.
    service->ready = false;
    OrvexFirebaseConfigurationImporter<Ads::IInterstitialAdResult> importer;
    importer.ImportConfig(node, service);
    // Waiting begins with ImportConfig and not with the fetch: the flag is already set while
    // `pending` is still empty.
    EXPECT_TRUE(importer.IsWaitingForFirebaseConfig());
    EXPECT_TRUE(service->pending.empty());
    service->BecomeReady();
    ASSERT_EQ(service->pending.size(), 1u);
    service->Answer({{"CPInterstitialInterval", "2"}});
    EXPECT_FALSE(importer.IsWaitingForFirebaseConfig());
    // Compares the pointers, so a copy with equal values would fail.
    EXPECT_EQ(importer.AdUnitConfig(), node.interstitialConfiguration) << "the node's own record";
    EXPECT_EQ(node.interstitialConfiguration->cpAdInterval, 2);
    // The 6 can arrive only through a callback queued by this second readiness, because Answer
    // raises none of the service's events. Values loaded earlier therefore do not stop a new
    // fetch.
    service->BecomeReady();
    service->Answer({{"CPInterstitialInterval", "6"}});
    EXPECT_EQ(node.interstitialConfiguration->cpAdInterval, 6);
    EXPECT_FALSE(importer.IsWaitingForFirebaseConfig());
}

TEST_F(OrvexImporterTest, ValuesAlreadyFetchedApplyAtOnce) {
    OrvexSelectorConfigNode node = NodeWithSections();
    // Non-empty values make the fake report itself as loaded, so ImportConfig writes the 3 before
    // it returns and no Answer is needed.
    service->values = {{"CPRewardedInterval", "3"}};
    OrvexFirebaseConfigurationImporter<Ads::IRewardedAdResult> importer;
    importer.ImportConfig(node, service);
    EXPECT_FALSE(importer.IsWaitingForFirebaseConfig());
    EXPECT_EQ(node.rewardedVideoConfiguration->cpAdInterval, 3);
    EXPECT_TRUE(service->pending.empty()) << "no fetch of its own";
}

TEST_F(OrvexImporterTest, WithoutASectionOrAServiceNothingIsWaitedFor) {
    OrvexSelectorConfigNode node = NodeWithSections();
    // The service is ready and could be fetched from, which leaves the absent section as the only
    // reason not to wait.
    node.bannerConfiguration.reset();
    OrvexFirebaseConfigurationImporter<Ads::IBannerAdResult> noSection;
    noSection.ImportConfig(node, service);
    EXPECT_FALSE(noSection.IsWaitingForFirebaseConfig());
    EXPECT_TRUE(service->pending.empty());
    EXPECT_FALSE(Lines("[OrvexFirebaseConfigurationImporter] AdUnitConfig is null.").empty());
    OrvexFirebaseConfigurationImporter<Ads::IRewardedAdResult> noService;
    // The reverse case: the rewarded section exists and only the service is null.
    noService.ImportConfig(node, nullptr);
    EXPECT_FALSE(noService.IsWaitingForFirebaseConfig());
}

}  // namespace
}  // namespace OrvexTests
