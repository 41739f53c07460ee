// The facade over the ad layer's real controllers and providers scripted in
// the test's registry: what the game hears of each show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/BannerAdResult.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace AdTests {
namespace {

using Lumora::Orvex;

// Counts the hides, so a test can tell whether HideBanner got as far as the provider.
class ScriptedBanner : public ScriptedProvider<Ads::IBannerAdResult, Ads::BannerAdResult, 0>,
                       public virtual Ads::IHideableAdProvider {
public:
    void Hide() override { ++hides; }
    int hides = 0;
};

// How a scripted show ends.
enum class Ending { Rewarded, NotRewarded, Failed, ShowFailed, NullResult };

// Runs the facade on scripted providers and writes every event it raises, by name, into one list.
// A test calls StartFacade, lets a show end in a chosen way and compares the list, order included.
class OrvexAdsTest : public AdFramework {
protected:
    void TearDown() override {
        recorded.clear();
        AdFramework::TearDown();
    }
    // The framework with the three formats on scripted providers (no rewarded
    // one when `rewardedProvider` is false), then the facade.
    void StartFacade(bool rewardedProvider = true) {
        Start("{}", [rewardedProvider](Lumora::Utility::ReflectionUtility& types) {
            if (rewardedProvider) RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "OrvexRewarded");
            RegisterProvider<InterstitialA, Ads::IInterstitialAdResult>(types, "OrvexInterstitial");
            // Registered by hand because this provider has the hideable interface as a further
            // base, and the registry is told each base explicitly.
            Lumora::Utility::RegisterType<ScriptedBanner>(types, "Lumora.Tests.OrvexBanner", TestModule)
                .Base<Ads::StateEventBase>()
                .Base<Ads::IAdUnitProvider<Ads::IBannerAdResult>>()
                .Base<Ads::IHideableAdProvider>();
        });
        world->StepFrames(2);
        Orvex::StartOrvex(*world);
        // Null when the rewarded provider was left out, so only the other two are asserted and
        // each use of it here is guarded.
        rewarded = ProviderOf<RewardedA>(Orvex::RewardedController());
        interstitial = ProviderOf<InterstitialA>(Orvex::InterstitialController());
        banner = ProviderOf<ScriptedBanner>(Orvex::BannerController());
        ASSERT_NE(interstitial, nullptr);
        ASSERT_NE(banner, nullptr);
        // From here on a prepare is answered with Ready at once. The providers already exist by
        // now, so prepares made during the start ran before these scripts were set and are
        // answered by hand below.
        if (rewarded) rewarded->onPrepare = [](RewardedA& p) { p.Report(AdState::Ready); };
        interstitial->onPrepare = [](InterstitialA& p) { p.Report(AdState::Ready); };
        banner->onPrepare = [](auto& p) { p.Report(AdState::Ready); };
        // The start-up prepares are answered now.
        if (rewarded) rewarded->Report(AdState::Ready);
        interstitial->Report(AdState::Ready);
        banner->Report(AdState::Ready);
        world->StepFrames(2);
    }
    // Shows through the facade and lets the scripted provider end the show.
    void ShowRewarded(Ending ending) {
        // Plays the ending from inside the provider's show call. Failed reports Finished without
        // Showing or a success flag, so the game hears VideoFail with no VideoDisplay before it;
        // ShowFailed uses the state of that name and leads to the same event.
        rewarded->onShow = [ending](RewardedA& p) {
            if (ending == Ending::ShowFailed) {
                p.Report(AdState::ShowFailed);
                return;
            }
            if (ending == Ending::Failed) {
                p.Report(AdState::Finished);
                return;
            }
            p.Report(AdState::Showing);
            // Filled in before Finished is reported, so the outcome is in place when the listeners
            // run.
            p.result->SetWasSuccess(true);
            p.result->SetWasRewarded(ending == Ending::Rewarded);
            // Dropped only after Showing, so the display event has already gone out. The facade
            // then logs a warning and raises VideoFail.
            if (ending == Ending::NullResult) p.result.reset();
            p.Report(AdState::Finished);
        };
        Orvex::ShowRewarded("rv_video");
        world->StepFrames(4);
    }
    // Only ShowFailed is told apart here. Any other ending closes the show successfully, so
    // Ending::Rewarded in the table stands for a plain success.
    void ShowInterstitial(Ending ending) {
        interstitial->onShow = [ending](InterstitialA& p) {
            if (ending == Ending::ShowFailed) {
                p.Report(AdState::ShowFailed);
                return;
            }
            p.Report(AdState::Showing);
            p.result->SetWasSuccess(true);
            p.Report(AdState::Finished);
        };
        Orvex::ShowInterstitial("level_ads");
        world->StepFrames(4);
    }

    // The name is copied into the callback, which outlives this call. The caller has to keep the
    // returned subscription, and not beyond the life of the fixture whose list it writes to.
    Engine::Subscription Record(Engine::SyncEvent<>& event, std::string name) {
        return event.Subscribe([this, name] { recorded.push_back(name); });
    }
    // Declared before the subscriptions on purpose: members are destroyed in reverse order, so the
    // callbacks go before the list they write to.
    std::vector<std::string> recorded;
    // Built together with the fixture, hence before any StartFacade, so events raised during the
    // start are heard too.
    std::vector<Engine::Subscription> facadeEvents = [this] {
        std::vector<Engine::Subscription> all;
        all.push_back(Record(Orvex::VideoDisplayEvent, "VideoDisplay"));
        all.push_back(Record(Orvex::VideoSuccessEvent, "VideoSuccess"));
        all.push_back(Record(Orvex::VideoCancelEvent, "VideoCancel"));
        all.push_back(Record(Orvex::VideoFailEvent, "VideoFail"));
        all.push_back(Record(Orvex::VideoClickEvent, "VideoClick"));
        all.push_back(Record(Orvex::InterstitialDisplayEvent, "InterstitialDisplay"));
        all.push_back(Record(Orvex::InterstitialCloseEvent, "InterstitialClose"));
        all.push_back(Record(Orvex::InterstitialFailEvent, "InterstitialFail"));
        all.push_back(Record(Orvex::InterstitialClickEvent, "InterstitialClick"));
        all.push_back(Record(Orvex::BannerDisplayEvent, "BannerDisplay"));
        return all;
    }();
    // The facade's own lines, in their place among the events.
    Engine::LogSubscription facadeLines = Engine::Log::Subscribe([this](const Engine::LogMessage& m) {
        if (m.message == "Not invoking events on finish as the ad failed") recorded.push_back("log:not invoking");
        // rfind with position 0 is a prefix test. Warnings are recorded without their text, so a
        // test can check that one came and where, but not what it said.
        if (m.type == Engine::LogType::Warning && m.message.rfind("Orvex :: ", 0) == 0) recorded.push_back("warning");
    });

    std::shared_ptr<RewardedA> rewarded;
    std::shared_ptr<InterstitialA> interstitial;
    std::shared_ptr<ScriptedBanner> banner;
};

// A rewarded show ends in exactly one of success, cancel or fail, and VideoDisplay comes first
// only if the ad was really showing. With no provider the game hears nothing at all.
TEST_F(OrvexAdsTest, EachShowEndsInItsOneOutcome) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        bool interstitialShow;
        Ending ending;
        bool withProvider;
        V events;
    } cases[] = {
        {"rewarded", false, Ending::Rewarded, true, {"VideoDisplay", "VideoSuccess"}},
        {"not rewarded", false, Ending::NotRewarded, true, {"VideoDisplay", "VideoCancel"}},
        {"failed", false, Ending::Failed, true, {"VideoFail"}},
        {"show failed", false, Ending::ShowFailed, true, {"VideoFail"}},
        {"null result", false, Ending::NullResult, true, {"VideoDisplay", "warning", "VideoFail"}},
        {"no provider", false, Ending::Rewarded, false, {}},
        {"interstitial", true, Ending::Rewarded, true, {"InterstitialDisplay", "InterstitialClose"}},
        {"interstitial show failed", true, Ending::ShowFailed, true, {"InterstitialFail", "log:not invoking"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFacade(c.withProvider);
        // Drops whatever the start recorded, so the comparison sees this show alone.
        recorded.clear();
        if (c.interstitialShow) ShowInterstitial(c.ending);
        else if (rewarded) ShowRewarded(c.ending);
        else Orvex::ShowRewarded("rv_video");
        // Extra frames give a late or doubled event the chance to turn up and fail the comparison.
        world->StepFrames(30);
        EXPECT_EQ(recorded, c.events);
        if (rewarded) {
            // An interstitial row must leave the rewarded provider unused, so its count is 0 there
            // and 1 in the rewarded rows.
            EXPECT_EQ(rewarded->showCalls.size(), c.interstitialShow ? 0u : 1u);
        }
        NextRow();
    }
}

TEST_F(OrvexAdsTest, ReadinessPreparesWhenNotReadyAndTheBannerGoesToItsController) {
    StartFacade();
    // The failure makes the ad not ready. Calls from the start are then cleared and the script
    // removed, so the prepare caused by the readiness question is the only one counted and stays
    // unanswered until Ready is reported by hand.
    rewarded->Report(AdState::PrepareFailed);
    rewarded->prepareCalls.clear();
    rewarded->onPrepare = {};
    EXPECT_FALSE(Orvex::IsRewardedReady("rv_video", true));
    world->StepFrames(3);
    EXPECT_EQ(rewarded->prepareCalls, std::vector<std::string>{"rv_video"});
    rewarded->Report(AdState::Ready);
    EXPECT_TRUE(Orvex::IsRewardedReady("rv_video"));
    EXPECT_EQ(rewarded->prepareCalls.size(), 1u) << "a ready answer starts nothing";

    Orvex::ShowBanner();
    world->StepFrames(3);
    EXPECT_EQ(banner->showCalls, std::vector<std::string>{Orvex::DefaultBannerPlacement});
    Orvex::HideBanner();
    EXPECT_GE(banner->hides, 1);

    // Cleared before the failure is reported, so a prepare set off by the report itself would also
    // show up and break the exact comparison. The placement passed on is the call's own name.
    interstitial->prepareCalls.clear();
    interstitial->Report(AdState::PrepareFailed);
    Orvex::StartCachingInterstitial();
    world->StepFrames(3);
    EXPECT_EQ(interstitial->prepareCalls, std::vector<std::string>{"StartCachingInterstitial"});
}

// The flag is compared with 1, not tested for non-zero: a stored 2 leaves the ads on. When off, it
// stops shows, banner hiding and interstitial caching, but not the prepare behind a rewarded
// readiness question.
TEST_F(OrvexAdsTest, OnlyAStoredOneTurnsTheAdsOff) {
    const struct {
        int stored;
        bool adsOn;
    } cases[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the facade starts, so the flag is there from its first read.
        world->prefs().SetInt(Orvex::NoAdsKey, c.stored);
        StartFacade();
        rewarded->onPrepare = {};
        rewarded->Report(AdState::PrepareFailed);
        rewarded->prepareCalls.clear();
        interstitial->prepareCalls.clear();
        EXPECT_FALSE(Orvex::IsRewardedReady("rv_video"));
        world->StepFrames(3);
        EXPECT_EQ(rewarded->prepareCalls, std::vector<std::string>{"rv_video"}) << "readiness prepares whatever the flag";
        // Made ready again so that the flag is the only thing left to block the show; otherwise a
        // count of 0 would prove nothing.
        rewarded->Report(AdState::Ready);
        Orvex::ShowBanner();
        world->StepFrames(3);
        Orvex::HideBanner();
        Orvex::ShowRewarded("rv_video");
        Orvex::ShowInterstitial("level_ads");
        world->StepFrames(3);
        EXPECT_EQ(rewarded->showCalls.size(), c.adsOn ? 1u : 0u);
        EXPECT_EQ(interstitial->showCalls.size(), c.adsOn ? 1u : 0u);
        EXPECT_EQ(banner->showCalls.size(), c.adsOn ? 1u : 0u);
        EXPECT_EQ(banner->hides > 0, c.adsOn);
        // A ready interstitial could explain a missing prepare, so it's made unready first, with
        // no script to answer.
        interstitial->onPrepare = {};
        interstitial->Report(AdState::PrepareFailed);
        interstitial->prepareCalls.clear();
        Orvex::StartCachingInterstitial();
        world->StepFrames(3);
        EXPECT_EQ(interstitial->prepareCalls,
                  c.adsOn ? std::vector<std::string>{"StartCachingInterstitial"} : std::vector<std::string>{});
        NextRow();
    }
}

TEST_F(OrvexAdsTest, AFrameworkRestartBindsTheFreshControllersOnce) {
    StartFacade();
    // Holds the old provider alive past the shutdown, so it can still report at the end.
    const auto before = rewarded;
    Core::Deinitialize();
    world->StepFrames(3);
    EXPECT_EQ(Orvex::AdService(), nullptr) << "the stop drops the cached look-ups";
    Core::Initialize();
    world->StepFrames(3);
    ASSERT_TRUE(Core::IsInitialized());
    // The restart builds a new provider without scripts, so the pointer and the prepare answer
    // have to be set again. A facade bound twice would record VideoDisplay twice below.
    rewarded = ProviderOf<RewardedA>(Orvex::RewardedController());
    ASSERT_NE(rewarded, nullptr);
    rewarded->onPrepare = [](RewardedA& p) { p.Report(AdState::Ready); };
    rewarded->Report(AdState::Ready);
    recorded.clear();
    ShowRewarded(Ending::Rewarded);
    world->StepFrames(10);
    EXPECT_EQ(recorded, (std::vector<std::string>{"VideoDisplay", "VideoSuccess"}));
    // The earlier start's provider no longer reaches the game.
    before->Report(AdState::Showing);
    EXPECT_EQ(recorded.size(), 2u);
}

}  // namespace
}  // namespace AdTests
