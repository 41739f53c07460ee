// The runner with cross-promotion ads against a loopback campaign server and
// a configuration overrides file (no simulated providers, the rewarded unit
// trying the cross-promotion provider first): the game's rewarded road shows
// the campaign's page and pays on its close, and the autoplay closes pages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/ConfigOverrides.h"
#include "app/RestaurantAutoplay.h"
#include "app/RunnerOptions.h"
#include "app/RunnerSession.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/RestaurantScene.h"
#include "game/sdk/OrvexManager.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

namespace {

constexpr float CrossPromoRunnerFrame = Engine::Testing::TestWorld::FrameSeconds;
constexpr const char* RewardedPage = "WebView Rewarded";

class CrossPromoRunnerTest : public ::testing::Test {
protected:
    void Boot(bool withAutoplay) {
        ServeCampaign();
        std::string error;
        const auto overrides = App::ConfigOverrides::Read(WriteOverrides().string(), error);
        ASSERT_TRUE(overrides) << error;
        App::ConfigOverrides::Apply(*overrides);
        world.GetSystem<Platform::Android::ConsentPlatformSettings>().StoreChoice(true);
        if (withAutoplay) App::RestaurantAutoplay::AddActions(player);
        playing = withAutoplay;
        // Past the missions tutorial, whose pointer would hold the autoplay.
        world.prefs().SetInt(Game::TutorialKeys::MissionFTUEDone, 1);
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        world.StepFrame();
        TestSupport::StartPackagedFramework(world);
        TestSupport::SettleFrameworkStart(world);
        ASSERT_TRUE(Until([] {
            auto service = Core::GetService<Lumora::CrossPromo::CrossPromoService>();
            return service && service->IsAdAvailable(Lumora::CrossPromo::AdUnit::Rewarded);
        })) << "the campaign's creatives downloaded";
        Run("wait 1");
    }
    void TearDown() override {
        Lumora::FrameworkBoot::Quit(world);
        std::filesystem::remove_all(folder);
    }
    void ServeCampaign() { server.ServeRewardedCampaign("/t/click"); }
    std::filesystem::path WriteOverrides() {
        const std::filesystem::path file = folder / "overrides.json";
        std::ofstream(file) << R"({"CrossPromoWaterfallSourceConfigNode":{"useProductionServer":false,"customServerUrl":")"
                            << server.Url() << R"("},"CrossPromo":{"trackingHosts":["127.0.0.1"]},)"
                            << R"("AdvertisementsConfigNode":{"useDummyProvidersOnDevice":false,"adUnitConfigs":[)"
                            << R"({"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult",)"
                            << R"("selectorType":"Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1","autoPrepare":true}]}})";
        return file;
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, CrossPromoRunnerFrame, playing ? player : idle, out);
        session.Execute(line);
        return out.str();
    }
    // Frames of no time until `done` holds; the transfers themselves are real.
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
            world.Step(0.0f);
            std::this_thread::yield();
        }
        return true;
    }
    std::string Listed(const std::string& text) {
        for (const auto& item : Engine::ScreenDump::List(world))
            if (item.id.rfind(std::string(RewardedPage) + "/", 0) == 0 && item.text == text) return item.id;
        return {};
    }
    bool PageUp() { return !Listed("Close").empty(); }
    long long Served() {
        std::smatch match;
        const std::string line = App::RunnerSession::CustomersLine(world);
        static const std::regex served(R"(served (\d+))");
        return std::regex_search(line, match, served) ? std::stoll(match[1]) : -1;
    }
    void AskForVideo(std::vector<bool>& paid) {
        ASSERT_NE(Game::OrvexManager::Instance(), nullptr);
        Game::OrvexManager::Instance()->ShowRewardAds("rv_video", [&paid](bool rewarded) { paid.push_back(rewarded); });
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("cross-promo-runner");
    Tests::CrossPromoServer server;
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    App::AutoPlayer idle{false};
    App::AutoPlayer player{true};
    bool playing = false;
};

TEST_F(CrossPromoRunnerTest, AnOverridesFileThatIsNoJsonObjectIsABadOption) {
    std::ofstream(folder / "list.json") << "[1, 2]";
    for (const std::string& file : {(folder / "list.json").string(), (folder / "missing.json").string()}) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_FALSE(App::RunnerOptionsParser::Parse({"--config-overrides", file}, error));
        EXPECT_NE(error.find("--config-overrides"), std::string::npos) << error;
    }
    EXPECT_NE(std::string(App::RunnerOptionsParser::Usage()).find("--config-overrides FILE"), std::string::npos);
}

TEST_F(CrossPromoRunnerTest, TheGamesRewardedVideoShowsTheCampaignAndItsClosePaysOnce) {
    Boot(false);
    std::vector<bool> paid;
    AskForVideo(paid);
    Run("wait 0.2");
    ASSERT_TRUE(PageUp()) << Run("screen");
    EXPECT_FALSE(Listed("Pizza Party").empty());
    Run("wait 6");
    EXPECT_FALSE(Listed("Reward earned").empty());
    ASSERT_TRUE(Engine::ScreenDump::Press(world, Listed("Close")));
    Run("wait 1");
    EXPECT_FALSE(PageUp());
    EXPECT_EQ(paid, std::vector<bool>{true});
    EXPECT_EQ(server.Hits("/t/imp"), 1);
}

TEST_F(CrossPromoRunnerTest, TheAutoplayClosesEachPageSoonAfterItsRewardAndKeepsServing) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "ten simulated minutes";
#endif
    Boot(true);
    const long long servedBefore = Served();
    std::vector<bool> paid;
    int videos = 0;
    for (int minute = 0; minute < 10; minute += 2) {
        AskForVideo(paid);
        ++videos;
        Run("wait 0.5");
        ASSERT_TRUE(PageUp()) << "video " << videos;
        // Reward after 5 s; the autoplay looks once a second.
        Run("wait 4");
        EXPECT_TRUE(PageUp()) << "not closed before its reward";
        Run("wait 6");
        EXPECT_FALSE(PageUp()) << "closed within 6 s of the reward";
        Run("wait 109.5");
        // The next campaign ad has to be ready again (its creatives stay in the cache).
        Until([] {
            auto service = Core::GetService<Lumora::CrossPromo::CrossPromoService>();
            return service && service->IsAdAvailable(Lumora::CrossPromo::AdUnit::Rewarded);
        });
    }
    EXPECT_EQ(paid, std::vector<bool>(static_cast<std::size_t>(videos), true));
    EXPECT_GT(Served(), servedBefore + 5) << "customers kept being served";
    EXPECT_EQ(server.Hits("/t/click"), 0) << "the autoplay never installs";
}

}  // namespace
