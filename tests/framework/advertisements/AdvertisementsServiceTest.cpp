/*
 * Starts the ad framework with small JSON configs and test-made types, then checks the service
 * through its config node, its controllers and its log lines. The tests cover how unit entries are
 * completed and selector names resolved, which controllers receive a broadcast, and what a stop, a
 * restart or an early look-up does to the service. Types must be registered in the callback given
 * to Start, because the service creates providers and controllers itself. Static flags let a test
 * steer or observe objects it does not create, so they have to be set before Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements_interface/IAdEventHandler.h"
#include "framework/modules/advertisements_interface/IUserJourneyService.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace TestFormats {

// Formats of later modules, as the cross-promotion module adds its More Games.
class IPuzzleAdResult : public virtual Lumora::Advertisements::IAdResult {};
class ISquareAdResult : public virtual Lumora::Advertisements::IAdResult {};

}  // namespace TestFormats

namespace AdTests {
namespace {
using Ads::Events::FullscreenAdHiddenEvent;
using Ads::Events::FullscreenAdShownEvent;

// The waterfall selector's name, standing in for it.
// A provider that is ready from the start.
class ReadyRewarded : public ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 5> {
public:
    // Being ready at construction means a selector can choose this provider without waiting for a
    // state report.
    ReadyRewarded() { ready = true; }
};

// A controller that takes the fullscreen-shown broadcast; the first raises it while it starts.
template <class T>
class ListeningController : public Ads::AdUnitController<T>, public Ads::IAdEventHandler<FullscreenAdShownEvent> {
public:
    // The base runs first, so the event is raised from a controller whose own initialization is
    // done while the service is still creating the others.
    void Initialize() override {
        Ads::AdUnitController<T>::Initialize();
        if (RaisesWhileStarting) Core::GetService<Ads::AdvertisementsService>()->RaiseEvent<FullscreenAdShownEvent>();
    }
    // Only the address is kept, to tell whether two raises passed the same object; it is never
    // dereferenced.
    void OnAdEvent(const FullscreenAdShownEvent& adEvent) override { seen.push_back(&adEvent); }
    std::vector<const void*> seen;
    // Each instantiation of the template has its own flag, so setting it on PuzzleController
    // leaves SquareController silent.
    static inline bool RaisesWhileStarting = false;
};
using PuzzleController = ListeningController<TestFormats::IPuzzleAdResult>;
using SquareController = ListeningController<TestFormats::ISquareAdResult>;

// Asks for the rewarded controller while the ad service has not started yet.
class EarlyAsker : public Lumora::CoreService, public virtual Ads::UserJourney::IUserJourneyService {
public:
    std::string UserId() const override { return "user"; }
    void ChangeUserId(const std::string&) override {}
    static inline bool serviceWasStarted = false;
    static inline bool answered = false;

protected:
    // Both answers are stored in statics because the framework creates this object and the test
    // has no pointer to it.
    void InitializeService() override {
        auto service = Core::GetService<Ads::IAdvertisementsService>();
        answered = service && Ads::AdvertisementsServiceExtensions::GetRewardedController(*service) != nullptr;
        // Read after the controller look-up, so a true value means the service was already running
        // when that look-up returned.
        serviceWasStarted = service && service->IsInitialized();
    }
};

void RegisterPuzzle(Lumora::Utility::ReflectionUtility& types) {
    Ads::AdFormatTypes::RegisterFormat<TestFormats::IPuzzleAdResult>(types, "Lumora.Tests.IPuzzleAdResult", TestModule,
                                                                     "Puzzle");
}

class AdvertisementsServiceTest : public AdFramework {
protected:
    // Asks the config anew at each call, so a row sees the node of its own start and not one kept
    // from an earlier start.
    std::shared_ptr<Ads::AdvertisementsConfigNode> Node() const {
        return Core::Config()->GetConfigNode<Ads::AdvertisementsConfigNode>(Ads::AdvertisementsConfigNode::ConfigKey);
    }
};

TEST_F(AdvertisementsServiceTest, AnEmptyUnitListGetsAnEntryPerFormatInOrder) {
    Start(R"({"adUnitConfigs":[]})");
    const std::string mediation = "Lumora.Advertisements.Selectors.OrvexSelector`1";
    // The shared pointer is gone after this statement; the reference holds only as long as the
    // config keeps the node, so units is not read after TearDown.
    const auto& units = Node()->adUnitConfigs;
    // Three built-in formats plus More Games; the loop below indexes expected by position and
    // relies on this size.
    ASSERT_EQ(units.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"Banner", "IBannerAdResult", mediation},
        {"Interstitial", "IInterstitialAdResult", mediation},
        {"Rewarded", "IRewardedAdResult", mediation},
        {"CrossPromoMoreGames", "IMoreGamesAdResult", "Lumora.Advertisements.Selectors.FirstReadySelector`1"}};
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{units[i].adUnitName, units[i].adUnitResultType, units[i].selectorType}),
                  expected[i]);
        EXPECT_TRUE(units[i].autoPrepare);
    }
    EXPECT_EQ(Ads::AdvertisementsConfigNode::AdUnitTypes().size(), 4u);
    // The unit type list is static, so it has to be emptied explicitly or it would carry over into
    // the next set-up.
    Core::TearDown();
    EXPECT_TRUE(Ads::AdvertisementsConfigNode::AdUnitTypes().empty()) << "gone with the set-up";
}

TEST_F(AdvertisementsServiceTest, ConfiguredSelectorNamesResolveOnlyToRegisteredSelectors) {
    // One config row: the name written in the JSON, the name the node holds after the start, the
    // selector that really runs, and whether the fallback is logged.
    struct Case {
        const char* configured;
        const char* storedAfterStart;
        const char* selects;
        bool error;
    };
    // A known short name is rewritten to its full one: CrossPromoFirst`1 is stored as
    // Selectors.CrossPromoFirstSelector`1. An unknown name is stored unchanged, yet
    // FirstReadySelector runs in its place. Matching covers the whole name, so a trailing Extra
    // fails, and a name that belongs to something other than a selector, such as the service,
    // fails too.
    const Case cases[] = {
        {"Lumora.Advertisements.FirstReadySelector`1", "Lumora.Advertisements.Selectors.FirstReadySelector`1",
         "FirstReadySelector", false},
        {"Lumora.Advertisements.FirstReadySelector`1Extra", "Lumora.Advertisements.FirstReadySelector`1Extra",
         "FirstReadySelector", true},
        {"Lumora.Nothing.Selector`1", "Lumora.Nothing.Selector`1", "FirstReadySelector", true},
        {"Lumora.Advertisements.AdvertisementsService", "Lumora.Advertisements.AdvertisementsService",
         "FirstReadySelector", true},
        {"Lumora.Advertisements.Selectors.OrvexSelector`1", "Lumora.Advertisements.Selectors.OrvexSelector`1",
         "OrvexSelector", false},
        {"Lumora.Advertisements.CrossPromoFirst`1", "Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1",
         "CrossPromoFirstSelector", false},
        {"Lumora.Advertisements.Selectors.CrossPromoLastSelector`1",
         "Lumora.Advertisements.Selectors.CrossPromoLastSelector`1", "CrossPromoLastSelector", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        // The JSON is joined around the configured name and holds a single unit, which is why
        // front() below is the row's entry.
        Start(std::string(R"({"adUnitConfigs":[{"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult","selectorType":")") +
                  c.configured + R"("}]})",
              [](Lumora::Utility::ReflectionUtility& types) {
                  RegisterProvider<ReadyRewarded, Ads::IRewardedAdResult>(types, "ReadyRewardedProvider");
              });
        // Two frames are enough for the automatic preparation to run and log its selector.
        world->StepFrames(2);
        EXPECT_EQ(Node()->adUnitConfigs.front().selectorType, c.storedAfterStart);
        EXPECT_EQ(Count(std::string("Could not find selector type ") + c.configured +
                        ", returning default Lumora.Advertisements.Selectors.FirstReadySelector`1"),
                  c.error ? 1u : 0u);
        // The stored name alone would not show which selector was used; this line comes from the
        // controller after the selector has answered.
        EXPECT_EQ(Count(std::string("[Advertisements:RewardedController:PrepareInternal] Selector ") + c.selects +
                        " returned ReadyRewardedProvider"),
                  1u);
        // The same selector line is expected once in several rows, so the log must not add up from
        // row to row.
        NextRow();
    }
}

TEST_F(AdvertisementsServiceTest, AnEmptySelectorNameFailsTheStart) {
    // Unlike an unknown name, an empty one has no fallback: the service object exists but does not
    // become initialized.
    Start(R"({"adUnitConfigs":[{"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult","selectorType":""}]})");
    ASSERT_NE(Service(), nullptr);
    EXPECT_FALSE(Service()->IsInitialized());
    EXPECT_EQ(Count("No selector type set for type Lumora.Advertisements.IRewardedAdResult in AdvertisementsConfigNode"), 1u);
}

TEST_F(AdvertisementsServiceTest, AnEventIsBroadcastToTheControllersKnownAtItsFirstRaise) {
    // Set before Start, since the controller is created and initialized inside it.
    PuzzleController::RaisesWhileStarting = true;
    Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
        RegisterPuzzle(types);
        Ads::AdFormatTypes::RegisterFormat<TestFormats::ISquareAdResult>(types, "Lumora.Tests.ISquareAdResult", TestModule,
                                                                         "Square");
        // The service finds the test's controller through its registered base, the controller type
        // of the format; the casts below would give null if it had made another class.
        Lumora::Utility::RegisterType<PuzzleController>(types, "Lumora.Tests.PuzzleController", TestModule)
            .Base<Ads::AdUnitController<TestFormats::IPuzzleAdResult>>();
        Lumora::Utility::RegisterType<SquareController>(types, "Lumora.Tests.SquareController", TestModule)
            .Base<Ads::AdUnitController<TestFormats::ISquareAdResult>>();
    });
    // Cleared at once, because the static would otherwise make later starts in the same process
    // raise the event too.
    PuzzleController::RaisesWhileStarting = false;
    auto service = Service();
    ASSERT_TRUE(service && service->IsInitialized());
    auto moreGames = std::dynamic_pointer_cast<PuzzleController>(service->GetAdUnitController<TestFormats::IPuzzleAdResult>());
    auto square = std::dynamic_pointer_cast<SquareController>(service->GetAdUnitController<TestFormats::ISquareAdResult>());
    ASSERT_TRUE(moreGames && square);
    ASSERT_EQ(moreGames->seen.size(), 1u) << "raised while the service started";

    // The callback gets one value per raise, even when the value has not changed: two shown events
    // give true, true.
    std::vector<bool> shown;
    auto subscription = service->FullscreenAdShown().Subscribe([&](bool value) { shown.push_back(value); });
    service->RaiseEvent<FullscreenAdShownEvent>();
    service->RaiseEvent<FullscreenAdShownEvent>();
    EXPECT_EQ(shown, (std::vector<bool>{true, true}));
    // One raise came during the start and two from above, so three entries.
    ASSERT_EQ(moreGames->seen.size(), 3u);
    EXPECT_EQ(moreGames->seen[1], moreGames->seen[0]) << "one event object";
    EXPECT_EQ(moreGames->seen[2], moreGames->seen[0]);
    // The square controller exists by the time of the two later raises and still gets neither: the
    // receivers of an event type are fixed when it is first raised.
    EXPECT_TRUE(square->seen.empty()) << "created after the first raise";

    // The hidden event reaches nobody here but the callback; its subscriber's failure is logged.
    auto failing = service->FullscreenAdShown().Subscribe([](bool) { throw std::runtime_error("boom"); });
    // The first subscription is still active, so this one raise shows both that hidden is passed
    // on as false and that a throwing subscriber does not make RaiseEvent throw.
    service->RaiseEvent<FullscreenAdHiddenEvent>();
    EXPECT_EQ(shown.back(), false);
    EXPECT_EQ(Count("[AdvertisementsService:FullscreenAdShown] Exception while invoking event boom."), 1u);
}

TEST_F(AdvertisementsServiceTest, AStopReleasesTheControllersAndTheNextStartMakesNewOnes) {
    Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
        RegisterProvider<ReadyRewarded, Ads::IRewardedAdResult>(types, "ReadyRewardedProvider");
    });
    auto first = Rewarded();
    ASSERT_NE(first, nullptr);
    // Holding the provider and the controller keeps them alive past the stop, so their state can
    // still be read.
    auto provider = ProviderOf<ReadyRewarded>(first);
    ASSERT_NE(provider, nullptr);
    Core::Deinitialize();
    world->StepFrame();
    EXPECT_EQ(provider->deinitializeCalls, 1);
    EXPECT_TRUE(first->Providers().empty());
    bool started = false;
    // Success is reported through the callback some frames later, which is why the frames are
    // stepped before started is checked.
    Core::Initialize([&](bool ok) { started = ok; });
    world->StepFrames(3);
    ASSERT_TRUE(started);
    auto second = Rewarded();
    ASSERT_NE(second, nullptr);
    // The first controller is still held, so its address cannot have been reused and a different
    // pointer proves a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Providers().size(), 1u);
}

TEST_F(AdvertisementsServiceTest, ALookUpBeforeTheHostsStartStartsTheService) {
    // Statics outlive a test, so they are reset to keep an earlier run from passing this one.
    EarlyAsker::answered = false;
    EarlyAsker::serviceWasStarted = false;
    Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
        // Registered under the user journey interface as well as the service base, so that the
        // framework creates and starts it as one of its services.
        Lumora::Utility::RegisterType<EarlyAsker>(types, "Lumora.Tests.EarlyAsker", TestModule)
            .Base<Lumora::CoreService>()
            .Base<Ads::UserJourney::IUserJourneyService>()
            .Attribute(std::string(Lumora::RequiredServicesAttribute::Name), "")
            .Attribute(std::string(Lumora::InitializeAfterServicesAttribute::Name), "");
    });
    // True only if both the service and its rewarded controller were found during EarlyAsker's own
    // start.
    EXPECT_TRUE(EarlyAsker::answered);
    EXPECT_TRUE(EarlyAsker::serviceWasStarted);
    auto service = Service();
    ASSERT_TRUE(service && service->IsInitialized());
    EXPECT_EQ(Count("[AdvertisementsService] No ad unit configurations found, creating defaults"), 0u)
        << "the configured empty node was completed when read";
    EXPECT_NE(Ads::AdvertisementsServiceExtensions::GetBannerController(*service), nullptr);
    EXPECT_EQ(Count("[AdvertisementsService:Initialize] Failed creating a type of controller for"), 0u)
        << "every built-in format has its controller";
}

}  // namespace
}  // namespace AdTests
