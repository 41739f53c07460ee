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
#include "framework/garnisher/orvex_facade/OrvexSimulatedAds.h"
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
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using Mode = Lumora::OrvexSimulatedAds::Mode;
using Outcome = Lumora::OrvexSimulatedAds::Outcome;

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

Lumora::OrvexSimulatedAds& Ads() { return *Lumora::OrvexSimulatedAds::Current(); }

// The packaging offer's video button in the real restaurant: what a
// rewarded request does to the game, by how the ad ends.
class AdsBridgeRestaurantTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = TestSupport::LaunchRestaurant();
        ASSERT_NE(Lumora::OrvexSimulatedAds::Current(), nullptr);
        StartSocialSdk(*world);
        const auto rows = world->FindObjectsOfType<StorageRoomUiElementsContainer>(true);
        ASSERT_FALSE(rows.empty());
        row = rows.front();
        messages = std::make_unique<TestSupport::FloatingMessages>(*world);
    }
    int Purchases() const { return DesignEvents(*world, "rv:packaging_supplies"); }
    bool MusicOn() const { return AudioManager::Instance()->audioSourceBGMusic->enabled(); }
    std::string FloatingMessage() const { return messages->Shown(); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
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
        {Mode::None, false, 0, true},    {Mode::Reward, true, 1, false}, {Mode::Cancel, true, 0, false},
        {Mode::Fail, true, 0, false},    {Mode::Silent, false, 0, false},
    };
    int bought = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Lumora::OrvexSimulatedAds::ModeName(c.mode));
        const int logged = SocialEvents(*world, "rv_rv_video");
        Ads().SetMode(c.mode);
        ASSERT_TRUE(MusicOn());
        row->AcceptWithADButtonClicked();
        world->StepFrame();
        EXPECT_EQ(FloatingMessage() == "AD Not Available!", c.notAvailable);
        EXPECT_EQ(MusicOn(), !c.silencedWhileShowing);
        world->Advance(2.8f);
        EXPECT_EQ(Purchases(), bought);
        world->Advance(0.4f);
        bought += c.purchases;
        EXPECT_EQ(Purchases(), bought);
        EXPECT_TRUE(MusicOn());
        EXPECT_EQ(SocialEvents(*world, "rv_rv_video"), logged + c.purchases);
        world->Advance(1.0f);
        // Answered (or refused) requests are spent: a success nobody asked
        // for pays nothing. A silent show still waits for its answer.
        if (c.mode == Mode::Silent) continue;
        Lumora::Orvex::VideoSuccessEvent.Invoke();
        EXPECT_EQ(Purchases(), bought);
    }
}

TEST_F(AdsBridgeRestaurantTest, ARequestAfterAShowThatNeverAnsweredGetsItsOwnSingleAnswer) {
    Ads().SetMode(Mode::Silent);
    row->AcceptWithADButtonClicked();
    world->Advance(5.0f);
    EXPECT_EQ(Purchases(), 0);
    Ads().SetMode(Mode::Reward);
    row->AcceptWithADButtonClicked();
    world->Advance(3.2f);
    EXPECT_EQ(Purchases(), 1);
    Lumora::Orvex::VideoSuccessEvent.Invoke();
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(AdsBridgeRestaurantTest, TheBannerComesAfterTenSecondsOnceTheTutorialsAreDone) {
    // The missions tutorial's place holder finishes 2.2 s in, which marks all tutorials done.
    world.reset();
    world = TestSupport::LaunchRestaurant(false);
    Ads().SetMode(Mode::Reward);
    AdsManager& ads = *AdsManager::Instance();
    world->Advance(9.6f);
    EXPECT_FALSE(ads.displayingBannerAD);
    world->Advance(0.3f);
    EXPECT_TRUE(ads.displayingBannerAD);
    EXPECT_TRUE(Ads().bannerShown());
    world->Advance(0.15f);
    for (const auto& area : GameManager::Instance()->allSafeAreas)
        EXPECT_FLOAT_EQ(area->anchorMin().y, GameManager::SafeAreaOffset);
    // Shown already: a second start does nothing.
    ads.StartShowingBannerAds();
    EXPECT_FALSE(ads.BannerAdCoroutine.IsRunning());

    world.reset();  // one restaurant at a time: its managers are single instances
    world = TestSupport::LaunchRestaurant();
    Ads().SetMode(Mode::Reward);
    world->prefs().SetInt(FTUEManager::AllFTUEDone, 0);
    world->Advance(11.0f);
    EXPECT_FALSE(AdsManager::Instance()->displayingBannerAD);
    EXPECT_FALSE(Ads().bannerShown());
}

// The bridge alone: counting watched ads.
TEST(AdsBridgeTest, TheTenthTwentiethThirtiethAndFiftiethWatchedAdsAreReportedOnce) {
    Engine::Testing::TestWorld world;
    StartSocialSdk(world);
    auto& orvex = world.CreateGameObject("OrvexManager").AddComponent<OrvexManager>();
    world.StepFrame();
    Ads().SetMode(Mode::Manual);
    int watched = 0;
    for (int i = 0; watched < 60; ++i) {
        if (i % 7 == 6) {
            // Ended without reward: not watched.
            orvex.ShowRewardAds(AdsManager::RewardedPlacement, [](bool) {});
            ASSERT_TRUE(Ads().Finish(Outcome::Cancel));
            continue;
        }
        if (i % 2 == 0) orvex.ShowRewardAds(AdsManager::RewardedPlacement, [](bool) {});
        else orvex.ShowInterstitialAd(AdsManager::InterstitialPlacement);
        ASSERT_TRUE(Ads().Finish(Outcome::Reward));
        ++watched;
    }
    EXPECT_EQ(orvex.counter, 60);
    for (const char* name : {"ads_watched_10", "ads_watched_20", "ads_watched_30", "ads_watched_50"})
        EXPECT_EQ(SocialEvents(world, name), 1) << name;
    EXPECT_EQ(SocialEvents(world, "ads_watched_40"), 0);
    EXPECT_EQ(SocialEvents(world, "ads_watched_60"), 0);
    EXPECT_EQ(SocialEvents(world, "interstitial_level_ads"), 30);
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
    EXPECT_FALSE(Ads().bannerShown());
    EXPECT_THROW(orvex.AppInstanceId(), std::logic_error);
    EXPECT_THROW(static_cast<void>(orvex.IsInitialized()), std::logic_error);
}

// The interstitial breaks over the ads part of the scene alone.
class InterstitialCycleTest : public ::testing::Test {
protected:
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
        Ads().SetMode(Mode::Reward);
        world.time().SetTimeScale(2.0f);
    }
    bool PopupShown() const { return ads->coffeeIntersitialObj->activeSelf(); }
    std::string Countdown() const { return ads->coffeeIntersitialObj->GetComponent<IntersitialCoffeeAD>()->timerText->text(); }

    Engine::Testing::TestWorld world;
    AdsManager* ads = nullptr;
};

TEST_F(InterstitialCycleTest, ABreakComesAfterTwentyMinutesOfGameTimeAndThenEveryInterval) {
    Launch(1);
    world.Advance(599.8f, 0.1f);
    EXPECT_FALSE(PopupShown());
    world.Advance(0.3f, 0.1f);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Countdown(), "5s");
    world.Advance(0.5f, 0.1f);
    EXPECT_EQ(Countdown(), "4s");
    world.Advance(1.5f, 0.1f);
    EXPECT_EQ(Countdown(), "1s");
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
