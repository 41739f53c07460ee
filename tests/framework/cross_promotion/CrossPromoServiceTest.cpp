#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/ClickTargetAndroid.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/CrossPromotionInterfaceTypes.h"
#include "framework/modules/cross_promotion_interface/IAdFilter.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"
#include "framework/modules/cross_promotion_interface/source/IMoreGamesWaterfallSource.h"
#include "framework/modules/cross_promotion_interface/source/IWaterfallsSource.h"
#include "framework/modules/cross_promotion_interface/tracking/IImpressionTarget.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/Json.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace CrossPromoServiceTesting {

using namespace CrossPromoTesting;
using Engine::LogType;

// What the registered test implementations did, in order.
struct Journal {
    // The state is static because the tests never hold the objects the service creates. Lines from
    // all implementations go into one list, so the order between a source, a target and a
    // controller can be compared directly.
    static inline std::vector<std::string> lines;
    // Decides whether the target of priority 10 accepts an impression; when false, the service has
    // to go on to the next target.
    static inline bool tenAnswers = true;
    // Runs inside a target before it answers, so a test can look at the queues at the very moment
    // of the impression.
    static inline std::function<void()> onImpression;
};

// Implements both source interfaces in one class, so a single configured name serves the
// waterfalls and the more-games part. `created` counts constructions, which the journal does not
// show.
class RecordingSource : public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    static inline int created = 0;
    RecordingSource() { ++created; }
    bool IsInitialized() const override { return false; }
    void Initialize(AdControllerLookup lookup) override {
        Journal::lines.push_back("source init");
        lookup_ = std::move(lookup);
    }
    void PrepareQueueByName(const std::string& name, bool cache) override {
        // The suffix makes the cache flag part of the compared text: "queue a" is a call with
        // false, "queue offline cached" one with true.
        Journal::lines.push_back("queue " + name + (cache ? " cached" : ""));
    }
    void Deinitialize() override { Journal::lines.push_back("source deinit"); }
    Engine::Task<std::shared_ptr<Lumora::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(std::string, AdUnit,
                                                                                                 std::uint16_t) override {
        co_return nullptr;
    }
    void AttachMoreGamesController(IMoreGamesController*) override { Journal::lines.push_back("more games attached"); }

private:
    AdControllerLookup lookup_;
};

// Tags each line with the subclass's priority, so "impression 10" and "impression 5" tell the two
// targets apart without a name.
class TargetBase : public IImpressionTarget {
public:
    void Initialize() override {}
    void Deinitialize() override { Journal::lines.push_back("target deinit " + std::to_string(Priority())); }
    Engine::Task<bool> ExecuteImpression(AdUnit, std::shared_ptr<IAdInfo>) override {
        Journal::lines.push_back("impression " + std::to_string(Priority()));
        if (Journal::onImpression) Journal::onImpression();
        // Priority 5 always answers false, and priority 10 answers true only while `tenAnswers`
        // holds. One flag therefore switches between stopping at the first target and asking both.
        co_return Priority() == 10 && Journal::tenAnswers;
    }
    Engine::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo>, std::vector<std::string> endpoints) override {
        // Only the first endpoint is written, and an empty list leaves that part blank instead of
        // reading past its end. The answer is false for both priorities, so a split impression
        // reaches each target.
        Journal::lines.push_back("split impression " + std::to_string(Priority()) + " " +
                                 (endpoints.empty() ? std::string() : endpoints[0]));
        co_return false;
    }
};
class TargetFive : public TargetBase {
public:
    int Priority() const override { return 5; }
};
// The counter serves two checks: that a second start makes no new targets, and that this class is
// not constructed when a configuration wrongly names it as the source.
class TargetTen : public TargetBase {
public:
    static inline int created = 0;
    TargetTen() { ++created; }
    int Priority() const override { return 10; }
};

// Fails in one query only, while `CanShowAd` itself says true. An exception thrown there has to be
// caught by the service and must not hide the ad.
class ThrowingFilter : public IAdFilter {
public:
    static inline int created = 0;
    ThrowingFilter() { ++created; }
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const IAdFilterArgs&) override { return true; }
    std::optional<std::string> GetIosSchema(const IAdFilterArgs&) override { return std::nullopt; }
    bool IsTargetAppNotInstalled(const IAdFilterArgs&) override { throw std::runtime_error("package manager gone"); }
    void AddToFilter(const IAdFilterArgs&) override {}
};

class AnsweringClickTarget : public IClickTarget {
public:
    int Priority() const override { return 100; }
    void Initialize() override {}
    void Deinitialize() override {}
    // There is no co_return here, so this is an ordinary function and the exception leaves the
    // call itself instead of being stored in a task. The caller must guard the call as well as the
    // await.
    Engine::Task<bool> ExecuteClick(AdUnit, std::shared_ptr<IAdInfo>) override { throw std::runtime_error("no store"); }
    Engine::Task<bool> ExecuteClick(AdUnit, std::shared_ptr<IAdInfo>, std::string appId,
                                    std::vector<std::string> endpoints) override {
        // The app id and every endpoint are joined with spaces into one line, so a single text
        // search checks their values and their order.
        std::string line = "split click " + appId;
        for (const std::string& endpoint : endpoints) line += " " + endpoint;
        Journal::lines.push_back(line);
        co_return true;
    }
};

// Registered first, so the module "Tests" comes before the framework's in discovery.
struct ModuleMarker {};

constexpr const char* SourceName = "Tests.CrossPromo.RecordingSource";

// The framework's types plus the test implementations; the service finds
// the framework's before these (the registry's discovery order).
class CrossPromoServiceTest : public ::testing::Test {
protected:
    // Statics outlive a fixture, so they are cleared here, or the counts and lines of an earlier
    // test would leak into this one. Clearing `onImpression` also drops a lambda whose captured
    // locals no longer exist.
    CrossPromoServiceTest() {
        Journal::lines.clear();
        Journal::tenAnswers = true;
        Journal::onImpression = nullptr;
        RecordingSource::created = TargetTen::created = ThrowingFilter::created = 0;
        Lumora::RegisterFrameworkTypes(types);
        using Lumora::Utility::RegisterType;
        // The former name lets a configuration that still uses "Tests.CrossPromo.OldSource" reach
        // the same class.
        RegisterType<RecordingSource>(types, SourceName, "Tests")
            .Base<IWaterfallsSource>()
            .Base<IMoreGamesWaterfallSource>()
            .FormerlyKnownAs("Tests.CrossPromo.OldSource");
        // Five is registered before ten, so an order of 10 and then 5 in the journal comes from
        // the priorities and not from the registration.
        RegisterType<TargetFive>(types, "Tests.CrossPromo.TargetFive", "Tests").Base<IImpressionTarget>();
        RegisterType<TargetTen>(types, "Tests.CrossPromo.TargetTen", "Tests").Base<IImpressionTarget>();
        service.SetTypes(&types);
        // The offline switch is shared by all services, so it is reset here and again in the
        // destructor; otherwise a test that goes offline would change the ones after it.
        Lumora::CrossPromo::WaterfallSource::NetworkHandler::SetOffline(false);
        log.Clear();  // what the set-up's own start wrote
    }
    ~CrossPromoServiceTest() override { Lumora::CrossPromo::WaterfallSource::NetworkHandler::SetOffline(false); }

    // Wraps the node under the "CrossPromo" key and installs it as the global configuration. Call
    // it before `Initialize`. A service under test does not get the configuration handed to it.
    void UseConfig(const std::string& node) {
        auto tree = Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(R"({"CrossPromo":)" + node + "}");
        Core::SetConfig(std::make_shared<Lumora::Config::Config>(std::move(*tree), types));
    }
    // `extra` is pasted in just before the closing brace, so it must start with a comma, as in
    // `,"additionalQueues":["a"]`, or the JSON does not parse.
    static std::string Node(const std::string& extra = {}) {
        return std::string(R"({"waterfallsSource":")") + SourceName + R"(","trackingHosts":["t.example"])" + extra + "}";
    }
    // Frames until the forgotten impression work has run.
    void Settle() {
        for (int i = 0; i < 5; ++i) framework.StepFrame();
    }

    // The service is declared last and so destroyed first, while the registry it was given by
    // pointer and the world it runs in still exist.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Lumora::Utility::ReflectionUtility types;
    CrossPromoService service;
};

TEST_F(CrossPromoServiceTest, EachFailingStepStopsWithItsText) {
    // `error` is searched for as part of a log line, so a case may give just the beginning of the
    // text, as the last one does.
    struct Case {
        const char* node;  // nullptr: no configuration at all
        const char* error;
    };
    const Case cases[] = {
        {nullptr, "Config CrossPromoConfigNode was null. This breaks CrossPromoService initialization."},
        {R"({"waterfallsSource":""})", "Could not initialize Cross-Promotion service. The waterfall source is not set!"},
        {R"({"waterfallsSource":"No.Such.Source"})", "The waterfall source instance type is not assignable to IWaterfallsSource!"},
        // A registered class that is no source is never constructed.
        {R"({"waterfallsSource":"Tests.CrossPromo.TargetTen"})", "The waterfall source instance type is not assignable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node ? c.node : "no config");
        log.Clear();
        TargetTen::created = 0;
        if (c.node) {
            UseConfig(c.node);
        } else {
            Core::SetConfig(nullptr);
        }
        // Each case gets its own service, so a failed start cannot influence the next case.
        CrossPromoService fresh;
        fresh.SetTypes(&types);
        fresh.Initialize();
        EXPECT_FALSE(fresh.IsInitialized());
        EXPECT_EQ(log.CountContaining(LogType::Error, c.error), 1u);
        // This holds for every case: a failed start creates no impression targets either, and a
        // class of the wrong type is rejected before it is constructed.
        EXPECT_EQ(TargetTen::created, 0);
        EXPECT_FALSE(fresh.PrepareQueues());
        EXPECT_FALSE(fresh.IsAdAvailable(AdUnit::Interstitial));
        // Shutting down a service that never started must also work.
        fresh.Deinitialize();
    }
}

TEST_F(CrossPromoServiceTest, StartsInOrderPreparesOnceAndRefusesASecondInitialize) {
    // "a" is listed twice but may be requested only once. The offline queue is not in the list;
    // the service adds it after the configured ones, with caching.
    UseConfig(Node(R"(,"additionalQueues":["a","a","b"],"maximumConcurrentDownloads":5)"));
    service.SetControllerLifecycleHook([](AdUnit unit, bool up) {
        Journal::lines.push_back((up ? "up " : "down ") + std::to_string(static_cast<int>(unit)));
    });
    service.Initialize();
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.AssetsDownloadManager().MaximumActiveDownloads(), 5);
    // The order matters: the controllers for units 0 to 5 exist before the source starts, since
    // the source is given a lookup for them. The more-games controller is attached after the
    // queues have been requested.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"up 0", "up 1", "up 2", "up 3", "up 4", "up 5", "source init",
                                                        "queue a", "queue b", "queue offline cached",
                                                        "more games attached"}));
    EXPECT_TRUE(log.Contains("[CP] Initialized."));
    EXPECT_NE(dynamic_cast<Lumora::CrossPromo::Android::ClickTargetAndroid*>(service.ClickTarget()), nullptr);

    Journal::lines.clear();
    // The second call must leave the running service untouched: one warning, no new targets and
    // nothing in the journal.
    service.Initialize();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "already initialized"), 1u);
    EXPECT_EQ(TargetTen::created, 1) << "no second set of targets";
    EXPECT_FALSE(service.PrepareQueues());
    EXPECT_TRUE(Journal::lines.empty());

    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    // The source stops first, then the targets from high to low priority, and the controllers
    // last, so neither source nor targets outlive the controllers they may use.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"source deinit", "target deinit 10", "target deinit 5", "down 0",
                                                        "down 1", "down 2", "down 3", "down 4", "down 5"}));
    EXPECT_TRUE(service.ImpressionTargets().empty());

    // Everything made anew, but the queues were requested once for the process.
    Journal::lines.clear();
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    // A new source is constructed, yet "source init" is absent from the journal below. Starting
    // the source belongs to preparing the queues, and that step is not repeated.
    EXPECT_EQ(RecordingSource::created, 2);
    EXPECT_EQ(TargetTen::created, 2);
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"up 0", "up 1", "up 2", "up 3", "up 4", "up 5"}));
}

TEST_F(CrossPromoServiceTest, TheSourceIsFoundUnderItsFormerNameAndNotPreparedWhenAsked) {
    // Without preparation on init, the source is not even initialized until `PrepareQueues` is
    // called. That call returns true once and false afterwards. The node also has no
    // trackingHosts, which costs a warning but does not stop the start.
    UseConfig(R"({"waterfallsSource":"Tests.CrossPromo.OldSource","prepareQueuesOnInit":false})");
    service.Initialize();
    ASSERT_TRUE(service.IsInitialized());
    EXPECT_TRUE(log.Contains("[CP] Initialized without queues."));
    EXPECT_TRUE(Journal::lines.empty());
    EXPECT_TRUE(service.PrepareQueues());
    EXPECT_FALSE(service.PrepareQueues());
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"source init", "queue offline cached", "more games attached"}));
    EXPECT_EQ(log.CountContaining(LogType::Warning, "No trackingHosts configured"), 1u);
}

TEST_F(CrossPromoServiceTest, PlacementsAreServedByTheOfflineQueueWhileOffline) {
    UseConfig(Node());
    service.Initialize();
    auto& interstitial = service.GetAdUnitController(AdUnit::Interstitial);
    // Only the queues "offline" and "lobby" get an entry. While online, "default" and "shop"
    // therefore have nothing to show.
    interstitial.SetWaterfallsData(
        {MakeEntry("o", "offline", {{"https://c.example/o.html", "https://c.example/o.png", false, true}}),
         MakeEntry("p", "lobby", {{"https://c.example/p.html", "https://c.example/p.png", false, true}})});
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::Interstitial)) << "no queue \"default\"";
    EXPECT_TRUE(service.IsAdAvailable(AdUnit::Interstitial, "lobby"));
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::Interstitial, "shop"));

    // Offline, the name of the placement no longer selects the queue: "default" and "shop" become
    // available although neither has a queue of its own.
    Lumora::CrossPromo::WaterfallSource::NetworkHandler::SetOffline(true);
    for (const char* placement : {"default", "lobby", "shop"})
        EXPECT_TRUE(service.IsAdAvailable(AdUnit::Interstitial, placement)) << placement;
    EXPECT_TRUE(service.IsAdAvailable(AdUnit::Interstitial));
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::Interstitial, "")) << "an empty placement is never asked";
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::Interstitial, std::nullopt));
    // Offline data is kept per ad unit. The banner controller was given none, so it has nothing to
    // show even for a placement that works for interstitials.
    EXPECT_FALSE(service.IsAdAvailable(AdUnit::Banner, "lobby"));
    // The units are numbered 0 to 5, so 6 is the first value out of range.
    EXPECT_THROW(service.GetAdUnitController(static_cast<AdUnit>(6)), std::out_of_range);
    EXPECT_FALSE(service.IsFullscreenAdCurrentlyDisplayed());
}

TEST_F(CrossPromoServiceTest, AnImpressionAdvancesFirstThenAsksTargetsByPriority) {
    UseConfig(Node());
    service.Initialize();
    auto& controller = service.GetAdUnitController(AdUnit::Interstitial);
    auto& icons = service.GetAdUnitController(AdUnit::InteractiveIcon);
    const std::vector<WaterfallEntry> entries = {MakeEntry("a", "lobby", {{"", "https://c.example/a.png", false, true}}),
                                                 MakeEntry("b", "lobby", {{"", "https://c.example/b.png", false, true}})};
    controller.SetWaterfallsData(entries);
    // Both units get the same entries, so a difference in how their queues advance comes from the
    // impression calls and not from the data.
    icons.SetWaterfallsData(entries);
    auto* queue = static_cast<AdUnitControllerBase&>(controller).Queue("lobby");
    auto* iconQueue = static_cast<AdUnitControllerBase&>(icons).Queue("lobby");
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(iconQueue, nullptr);
    std::vector<int> seenIndex;
    // The lambda refers to locals of this test and stays installed until the next fixture clears
    // it, so it must not be triggered after the test body ends.
    Journal::onImpression = [&] { seenIndex.push_back(queue->CurrentAdIndex()); };
    Journal::lines.clear();
    auto info = DisplayedAdInfo::FromAdData(queue->At(0), "lobby", service).AsAdInfo();

    service.ExecuteImpression(AdUnit::Interstitial, info, true);
    Settle();
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"impression 10"})) << "10 answered true";
    // The info describes ad 0, while the queue already stands at 1 when the target runs. With the
    // opposite order the recorded index would be 0.
    EXPECT_EQ(seenIndex, (std::vector<int>{1})) << "advanced before the first target was asked";

    Journal::lines.clear();
    // Now ten declines, so the service must go on to five.
    Journal::tenAnswers = false;
    // The index is read beforehand and compared afterwards, so the check does not depend on where
    // the icon queue starts.
    const int iconIndex = iconQueue->CurrentAdIndex();
    service.ExecuteImpression(AdUnit::InteractiveIcon, info, false);
    Settle();
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"impression 10", "impression 5"}));
    EXPECT_EQ(iconQueue->CurrentAdIndex(), iconIndex) << "an icon's impression does not advance";

    // Split impressions get their endpoints through the ad's tracking events.
    Journal::lines.clear();
    service.ExecuteImpression(info, {"https://t.example/i?c={CAMPAIGN_ID}"});
    Settle();
    ASSERT_EQ(Journal::lines.size(), 2u);
    EXPECT_NE(Journal::lines[0].find("split impression 10 https://t.example/i?c=c-a"), std::string::npos)
        << Journal::lines[0];
}

TEST_F(CrossPromoServiceTest, FailuresInClicksAndTheFilterStayInside) {
    UseConfig(Node());
    service.Initialize();
    // This host supplies the advertising id that the split click at the end has to carry. The ad
    // info is built from it, so it is declared ahead of the services that use the info.
    FakeQueueHost host;
    host.advertisingId = "a1b2c3d4-1111-2222-3333-444455556666";
    auto ad = MakeEntry("a", "lobby", {{"", "https://c.example/a.png", false, true}});
    TestUnitController scratch(host, AdUnit::Banner, false, true);
    scratch.SetWaterfallsData({ad});
    auto info = DisplayedAdInfo::FromAdData(scratch.Queue("lobby")->At(0), "lobby", host);

    // Without any click target implementation: the error, and clicks fail softly.
    Lumora::Utility::ReflectionUtility bare;
    // Only the interface types are registered here, without the framework's implementations, so
    // the search for a click target finds nothing.
    Lumora::RegisterCrossPromotionInterfaceTypes(bare);
    Lumora::Utility::RegisterType<RecordingSource>(bare, SourceName, "Tests").Base<IWaterfallsSource>();
    CrossPromoService withoutTarget;
    withoutTarget.SetTypes(&bare);
    withoutTarget.Initialize();
    EXPECT_EQ(log.CountContaining(LogType::Error, "The platform Android does not have a proper implementation of IClickTarget!"),
              1u);
    auto click = withoutTarget.ExecuteClickAsync(AdUnit::Banner, info.AsAdInfo());
    Settle();
    // The click must finish with false and one warning, not stay pending or throw into the caller.
    // Completion is asserted first because the result is read right after it.
    ASSERT_TRUE(click.IsCompleted());
    EXPECT_FALSE(click.Result());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "[CP] Click aborted with error: no click target"), 1u);
    withoutTarget.Deinitialize();

    // With a click target that fails and a filter that throws, found before the framework's.
    Lumora::Utility::ReflectionUtility preferred;
    using Lumora::Utility::RegisterType;
    // Discovery goes module by module, in the order in which modules first appear. The marker puts
    // "Tests" ahead of the framework, so the filter and click target registered further down are
    // still found first.
    RegisterType<ModuleMarker>(preferred, "Tests.CrossPromo.ModuleMarker", "Tests");
    Lumora::RegisterFrameworkTypes(preferred);
    RegisterType<ThrowingFilter>(preferred, "Tests.CrossPromo.ThrowingFilter", "Tests").Base<IAdFilter>();
    RegisterType<AnsweringClickTarget>(preferred, "Tests.CrossPromo.AnsweringClickTarget", "Tests").Base<IClickTarget>();
    RegisterType<RecordingSource>(preferred, SourceName, "Tests").Base<IWaterfallsSource>();
    UseConfig(Node());
    CrossPromoService other;
    other.SetTypes(&preferred);
    other.Initialize();
    ASSERT_TRUE(other.IsInitialized());
    EXPECT_EQ(ThrowingFilter::created, 1);
    // The filter throws while the ad is checked. The service logs the message once and still
    // allows the ad.
    EXPECT_TRUE(other.CanShowAd(AdFilterArgs{}));
    EXPECT_EQ(log.CountContaining(LogType::Warning, "package manager gone"), 1u);
    // The more-games controller shares the service's click target instead of having one of its
    // own.
    EXPECT_EQ(other.MoreGamesController().ClickTarget().get(), other.ClickTarget());

    // The earlier service has already logged aborted clicks, so the log is cleared to count just
    // this one.
    log.Clear();
    auto failed = other.ExecuteClickAsync(AdUnit::Banner, info.AsAdInfo());
    Settle();
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(log.CountContaining(LogType::Warning, "[CP] Click aborted with error: no store"), 1u);

    // The page's endpoints: the real identifier only for a configured tracking host.
    auto split = other.ExecuteClickAsync(AdUnit::Interstitial, info, "com.a",
                                         {"https://t.example/c?c={CAMPAIGN_ID}&g={GAID}", "https://page.example/c?g={GAID}"});
    Settle();
    EXPECT_TRUE(split.Result());
    ASSERT_FALSE(Journal::lines.empty());
    // For t.example, a configured tracking host, {CAMPAIGN_ID} becomes c-a, {GAID} becomes the
    // host's id, and the asset parameters are appended. The address on page.example is still
    // called, but without the real id. The expected text stops at the "&", so whatever follows it
    // is not compared.
    EXPECT_NE(Journal::lines.back().find("split click com.a https://t.example/c?c=c-a&g=a1b2c3d4-1111-2222-3333-444455556666&af_ad_id=&af_ad= "
                                         "https://page.example/c?g=00000000-0000-0000-0000-000000000000&"),
              std::string::npos)
        << Journal::lines.back();
    other.Deinitialize();
}

}  // namespace CrossPromoServiceTesting
