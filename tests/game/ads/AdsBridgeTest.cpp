#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/scene/AdsSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/sdk/OrvexManager.h"
#include "game/upgrades/rv/IntersitialCoffeeAD.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/SimulatedAdsRestaurant.h"
#include "tests/framework/advertisements/AdTestSupport.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

using Mode = App::SimulatedAdModes::Mode;
using Outcome = App::SimulatedAdModes::Outcome;

int SocialEvents(Engine::World& world, const std::string& name) {
    const auto& events = world.GetSystem<Platform::SocialSdk>().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
}

// No framework in these worlds: the game's social events go to the SDK
// itself, which takes them once its start has completed.
void StartSocialSdk(Engine::Testing::TestWorld& world) {
    world.GetSystem<Platform::SocialSdk>().Init(Platform::SocialSdk::InitOptions{});
    world.StepFrames(2);
}

int DesignEvents(Engine::World& world, const std::string& name) {
    const auto& events = ::Testing::AcceptedGameAnalyticsEvents(world);
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.eventId == name; }));
}

// The packaging offer's video button in the real restaurant with the
// packaged framework: what a rewarded request does to the game, by how the
// simulated providers end the ad.
class AdsBridgeRestaurantTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = TestSupport::LaunchRestaurantWithAds(Mode::None);
        const auto rows = world->FindObjectsOfType<StorageRoomUiElementsContainer>(true);
        ASSERT_FALSE(rows.empty());
        row = rows.front();
        messages = std::make_unique<TestSupport::FloatingMessages>(*world);
    }
    int Purchases() const { return DesignEvents(*world, "rv:packaging_supplies"); }
    bool MusicOn() const { return AudioManager::Instance()->audioSourceBGMusic->enabled(); }
    std::string FloatingMessage() const { return messages->Shown(); }

    App::SimulatedAdModes& Ads() { return TestSupport::SimulatedAds(*world); }
    // Switches and, for a mode with ads, plays on until a video is ready
    // (a prepare that ran under the last mode finishes its round first).
    void SetMode(Mode mode) {
        Ads().SetMode(mode);
        world->StepFrames(3);
        for (int i = 0; mode != Mode::None && i < 100 && !Lumora::Orvex::RewardedController()->IsReady(); ++i)
            world->Advance(0.1f);
    }

    TestSupport::RestaurantWithAds world;
    StorageRoomUiElementsContainer* row = nullptr;
    std::unique_ptr<TestSupport::FloatingMessages> messages;
};

TEST_F(AdsBridgeRestaurantTest, ARewardedRequestAnswersByHowTheVideoEnds) {
    const struct {
        Mode mode;
        bool silencedWhileShowing;
        int purchases;
        bool notAvailable;
    } cases[] = {
        {Mode::None, false, 0, true},
        {Mode::Reward, true, 1, false},
        {Mode::Cancel, true, 0, false},
        {Mode::Fail, false, 0, false},  // the show fails before anything is on screen
    };
    int bought = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(App::SimulatedAdModes::ModeName(c.mode));
        const int logged = SocialEvents(*world, "rv_rv_video");
        SetMode(c.mode);
        ASSERT_TRUE(MusicOn());
        row->AcceptWithADButtonClicked();
        world->StepFrame();
        EXPECT_EQ(FloatingMessage() == "AD Not Available!", c.notAvailable);
        world->Advance(1.0f);
        EXPECT_EQ(MusicOn(), !c.silencedWhileShowing);
        EXPECT_EQ(Purchases(), bought);
        world->Advance(8.0f);
        bought += c.purchases;
        EXPECT_EQ(Purchases(), bought);
        EXPECT_TRUE(MusicOn());
        EXPECT_EQ(SocialEvents(*world, "rv_rv_video"), logged + c.purchases);
        EXPECT_NE(Ads().Describe().find("showing nothing"), std::string::npos);
        // Answered (or refused) requests are spent: a success nobody asked
        // for pays nothing.
        Lumora::Orvex::VideoSuccessEvent.Invoke();
        EXPECT_EQ(Purchases(), bought);
    }
}

TEST_F(AdsBridgeRestaurantTest, TheBannerComesAfterTenSecondsOnceTheTutorialsAreDone) {
    // Past the missions tutorial, whose end marks all tutorials done.
    world.reset();
    world = TestSupport::LaunchRestaurantWithAds(Mode::None, true, false);
    SetMode(Mode::Reward);
    AdsManager& ads = *AdsManager::Instance();
    // The timer started with the scene, before the framework's start.
    world->Advance(9.8f - static_cast<float>(world->time().time()));
    EXPECT_FALSE(ads.displayingBannerAD);
    world->Advance(0.3f);
    EXPECT_TRUE(ads.displayingBannerAD);
    world->StepFrames(3);
    EXPECT_NE(Ads().Describe().find("banner shown"), std::string::npos) << Ads().Describe();
    world->Advance(0.15f);
    for (const auto& area : GameManager::Instance()->allSafeAreas)
        EXPECT_FLOAT_EQ(area->anchorMin().y, GameManager::SafeAreaOffset);
    // Shown already: a second start does nothing.
    ads.StartShowingBannerAds();
    EXPECT_FALSE(ads.BannerAdCoroutine.IsRunning());

    world.reset();  // one restaurant at a time: its managers are single instances
    world = TestSupport::LaunchRestaurantWithAds(Mode::Reward);
    world->prefs().SetInt(FTUEManager::AllFTUEDone, 0);
    world->Advance(11.0f);
    EXPECT_FALSE(AdsManager::Instance()->displayingBannerAD);
    EXPECT_NE(Ads().Describe().find("banner hidden"), std::string::npos) << Ads().Describe();
}

// A rewarded provider scripted in the test's registry whose show never ends
// until the test says: what no simulated provider does.
class AdsBridgeSilentShowTest : public AdTests::AdFramework {
protected:
    void SetUp() override {
        AdFramework::SetUp();
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
            AdTests::RegisterProvider<AdTests::RewardedA, Lumora::Advertisements::IRewardedAdResult>(types, "SilentRewarded");
        });
        world->StepFrames(2);
        provider = ProviderOf<AdTests::RewardedA>(Rewarded());
        ASSERT_NE(provider, nullptr);
        provider->onPrepare = [](AdTests::RewardedA& p) { p.Report(AdTests::AdState::Ready); };
        provider->onShow = [](AdTests::RewardedA& p) {
            p.Report(AdTests::AdState::WillShow);
            p.Report(AdTests::AdState::Showing);
        };
        provider->Report(AdTests::AdState::Ready);
        world->StepFrames(2);
        row = world->FindObjectsOfType<StorageRoomUiElementsContainer>(true).front();
    }
    int Purchases() const { return DesignEvents(*world, "rv:packaging_supplies"); }
    bool MusicOn() const { return AudioManager::Instance()->audioSourceBGMusic->enabled(); }

    std::shared_ptr<AdTests::RewardedA> provider;
    StorageRoomUiElementsContainer* row = nullptr;
};

TEST_F(AdsBridgeSilentShowTest, AShowThatNeverEndsKeepsItsOneRequestUntilItsLateAnswer) {
    TestSupport::FloatingMessages messages(*world);
    row->AcceptWithADButtonClicked();
    world->Advance(5.0f);
    EXPECT_EQ(provider->showCalls.size(), 1u);
    EXPECT_FALSE(MusicOn()) << "silenced while the video is on screen";
    EXPECT_EQ(Purchases(), 0);
    // Nothing more gets ready while the ad is on screen: the second request is refused at once.
    row->AcceptWithADButtonClicked();
    world->StepFrames(2);
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
    EXPECT_EQ(provider->showCalls.size(), 1u);

    provider->result->SetWasSuccess(true);
    provider->result->SetWasRewarded(true);
    provider->Report(AdTests::AdState::Finished);
    world->StepFrames(2);
    EXPECT_EQ(Purchases(), 1);
    EXPECT_TRUE(MusicOn());
    Lumora::Orvex::VideoSuccessEvent.Invoke();
    EXPECT_EQ(Purchases(), 1) << "the late answer paid its request once";
}

// Counting watched ads, rewarded and interstitial mixed, each ended by hand.
TEST_F(AdsBridgeRestaurantTest, TheTenthTwentiethThirtiethAndFiftiethWatchedAdsAreReportedOnce) {
    SetMode(Mode::Manual);
    OrvexManager& orvex = *OrvexManager::INSTANCE;
    const int countedBefore = orvex.counter;
    // Shows, waits until it is on screen, ends it, and lets the next one get ready.
    auto watch = [&](bool rewardedVideo, Outcome outcome) {
        if (rewardedVideo) orvex.ShowRewardAds(AdsManager::RewardedPlacement, [](bool) {});
        else orvex.ShowInterstitialAd(AdsManager::InterstitialPlacement);
        world->Advance(0.5f);
        ASSERT_TRUE(Ads().Finish(outcome)) << Ads().Describe();
        world->Advance(0.5f);
    };
    int watched = 0;
    for (int i = 0; watched < 60; ++i) {
        if (i % 7 == 6) {
            watch(true, Outcome::Cancel);  // ended without reward: not watched
            continue;
        }
        watch(i % 2 == 0, Outcome::Reward);
        ++watched;
    }
    EXPECT_EQ(orvex.counter - countedBefore, 60);
    for (const char* name : {"ads_watched_10", "ads_watched_20", "ads_watched_30", "ads_watched_50"})
        EXPECT_EQ(SocialEvents(*world, name), 1) << name;
    EXPECT_EQ(SocialEvents(*world, "ads_watched_40"), 0);
    EXPECT_EQ(SocialEvents(*world, "ads_watched_60"), 0);
    EXPECT_EQ(SocialEvents(*world, "interstitial_level_ads"), 30);
}

TEST(AdsBridgeTest, WithoutAReadyVideoTheAnswerIsFalseAtOnceAndNothingCountsOrShows) {
    Engine::Testing::TestWorld world;
    auto& orvex = world.CreateGameObject("OrvexManager").AddComponent<OrvexManager>();
    world.StepFrame();
    int answers = 0;
    bool answer = true;
    orvex.ShowRewardAds(AdsManager::RewardedPlacement, [&](bool watched) {
        ++answers;
        answer = watched;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(orvex._placeMentRV.empty());
    orvex.ShowBanner(true);
    EXPECT_THROW(orvex.AppInstanceId(), std::logic_error);
    EXPECT_THROW(static_cast<void>(orvex.IsInitialized()), std::logic_error);
}

// The interstitial breaks over the ads part of the scene alone.
class InterstitialCycleTest : public ::testing::Test {
protected:
    void TearDown() override { Lumora::FrameworkBoot::Quit(world); }
    void Launch(int tutorialsDone) {
        StartSocialSdk(world);
        world.prefs().SetInt(FTUEManager::AllFTUEDone, tutorialsDone);
        world.RegisterScene(42, "Ads", [](Engine::Scene& scene) {
            auto file = SceneDataFile::Load(RestaurantScene::SceneFile(scene.world()));
            ASSERT_TRUE(file);
            Engine::GameObject& hud = scene.CreateGameObject("HUD");
            hud.AddComponent<Engine::RectTransform>();
            hud.AddComponent<Engine::Canvas>();
            AdsSceneBuilder::Build(scene, hud, *file);
        });
        world.LoadScene(42);
        world.StepFrame();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->coffeeIntersitialObj);
        TestSupport::SimulatedAds(world).SetMode(Mode::Reward);
        TestSupport::StartPackagedFramework(world);
        TestSupport::AcceptAllConsent(world);
        world.time().SetTimeScale(2.0f);
    }
    bool PopupShown() const { return ads->coffeeIntersitialObj->activeSelf(); }
    std::string Countdown() const { return ads->coffeeIntersitialObj->GetComponent<IntersitialCoffeeAD>()->timerText->text(); }

    Engine::Testing::TestWorld world;
    AdsManager* ads = nullptr;
};

TEST_F(InterstitialCycleTest, ABreakComesAfterTwentyMinutesOfGameTimeAndThenEveryInterval) {
    Launch(1);
    // The cycle started with the scene, before the framework's start, at scale 1.
    world.Advance(599.8f - static_cast<float>(world.time().time()) / 2.0f, 0.1f);
    EXPECT_FALSE(PopupShown());
    world.Advance(0.3f, 0.1f);
    ASSERT_TRUE(PopupShown());
    // Each frame takes its scaled time off: 0.2 s here.
    world.Advance(0.1f, 0.1f);
    EXPECT_EQ(Countdown(), "4s") << "whole seconds left, from the first frame";
    world.Advance(2.0f, 0.1f);
    EXPECT_TRUE(PopupShown()) << "under 5 s of game time";
    EXPECT_EQ(Countdown(), "0s");
    Engine::Testing::LogCapture log;
    world.Advance(0.5f, 0.1f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "MiniGame Interstitial : level_ads"), 1u);
    world.Advance(3.1f, 0.1f);
    EXPECT_EQ(SocialEvents(world, "interstitial_level_ads"), 1);
    // The next break 300 s of game time after the first.
    world.Advance(144.0f, 0.1f);
    EXPECT_FALSE(PopupShown());
    world.Advance(0.6f, 0.1f);
    EXPECT_TRUE(PopupShown());
}

TEST_F(InterstitialCycleTest, TutorialsUnfinishedAtTheFirstBreakEndTheCycleForTheRun) {
    Launch(0);
    world.Advance(600.5f, 0.1f);
    EXPECT_FALSE(PopupShown());
    world.prefs().SetInt(FTUEManager::AllFTUEDone, 1);
    world.Advance(1000.0f, 0.1f);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(ads->IntersitialAdCoroutine.IsRunning());
}

}  // namespace
}  // namespace Game
