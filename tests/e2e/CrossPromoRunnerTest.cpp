// The runner with cross-promotion ads against a loopback campaign server and
// a configuration overrides file (no simulated providers, the rewarded unit
// trying the cross-promotion provider first): the game's rewarded road shows
// the campaign's page and pays on its close, and the autoplay closes pages.
#include <gtest/gtest.h>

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
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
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

// Holds one world, one campaign server and two players, and lets the tests run simulated time
// without racing the real transfers. Boot prepares everything, Play moves the clock, and Until
// waits for a state with the clock standing.
class CrossPromoRunnerTest : public ::testing::Test {
protected:
    // The order matters: the campaign is served before the overrides name the server's address,
    // and overrides and consent are in place before the framework starts and reads its setup.
    // Returns with the rewarded ad ready and one second played.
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
        ASSERT_TRUE(Until(CampaignReady)) << "the campaign's creatives downloaded";
        Play(1);
    }
    // Also runs after the test that never calls Boot, so Quit has to cope with a world in which no
    // framework was started.
    void TearDown() override {
        Lumora::FrameworkBoot::Quit(world);
        std::filesystem::remove_all(folder);
    }
    void ServeCampaign() { server.ServeRewardedCampaign("/t/click"); }
    std::filesystem::path WriteOverrides() {
        const std::filesystem::path file = folder / "overrides.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path goes back to a reader.
        std::ofstream(file) << R"({"CrossPromoWaterfallSourceConfigNode":{"useProductionServer":false,"customServerUrl":")"
                            << server.Url() << R"("},"CrossPromo":{"trackingHosts":["127.0.0.1"]},)"
                            << R"("AdvertisementsConfigNode":{"useDummyProvidersOnDevice":false,"adUnitConfigs":[)"
                            << R"({"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult",)"
                            << R"("selectorType":"Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1","autoPrepare":true}]}})";
        return file;
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        // A session lasts for one call. What must carry over between calls lives in the world and
        // in the players, which the session is given from outside.
        App::RunnerSession session(world, CrossPromoRunnerFrame, playing ? player : idle, out);
        session.Execute(line);
        return out.str();
    }
    // Simulated seconds, frame by frame, each after what the plug-in's thread
    // and the network had on their way has arrived (with the clock standing):
    // what a frame sees does not hang on how fast those threads ran.
    void Play(double seconds) {
        std::ostringstream out;
        App::RunnerSession session(world, CrossPromoRunnerFrame, playing ? player : idle, out);
        // Adding a half rounds to the nearest frame. At sixty frames a second 0.2 s is 12 frames,
        // but a quotient a hair below 12 would be cut to 11 without it.
        const auto frames = static_cast<int>(seconds / CrossPromoRunnerFrame + 0.5);
        auto& bridge = world.GetSystem<Platform::Java::JavaBridge>();
        for (int frame = 0; frame < frames; ++frame) {
            bridge.WaitUntilIdle();
            // Steps of zero length let finished transfers be taken up without moving the clock. A
            // step may start the next transfer, so the question is asked again each time.
            while (Transferring()) {
                std::this_thread::yield();
                world.Step(0.0f);
                bridge.WaitUntilIdle();
            }
            session.Play(CrossPromoRunnerFrame);
        }
    }
    // Frames of no time until `done` holds; false once nothing was on the
    // wire for `quietFrames` frames in a row. The transfers are real: their
    // own ends bound the wait, not a clock.
    bool Until(const std::function<bool()>& done, int quietFrames = 60) {
        int quiet = 0;
        while (!done()) {
            // Any transfer sets the count back to 0. With the default of 60, sixty quiet frames
            // are stepped and the 61st quiet look gives up.
            quiet = Transferring() ? 0 : quiet + 1;
            if (quiet > quietFrames) return false;
            world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
            world.Step(0.0f);
            // Only while something is on the wire is it worth giving the network threads a turn.
            if (quiet == 0) std::this_thread::yield();
        }
        return true;
    }
    // A creative download or a cross-promotion request on the wire.
    static bool Transferring() {
        auto service = Core::GetService<Lumora::CrossPromo::CrossPromoService>();
        // Downloads are counted by the service, requests by a static counter. Without a service
        // the downloads count as none, but a request still in flight is noticed.
        return (service && service->AssetsDownloadManager().ActiveDownloads() > 0) ||
               Lumora::CrossPromo::WaterfallSource::NetworkHandler::RequestsInFlight() > 0;
    }
    static bool CampaignReady() {
        auto service = Core::GetService<Lumora::CrossPromo::CrossPromoService>();
        return service && service->IsAdAvailable(Lumora::CrossPromo::AdUnit::Rewarded);
    }
    std::string Listed(const std::string& text) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the item must lie inside the rewarded page. The text must match in full.
        for (const auto& item : Engine::ScreenDump::List(world))
            if (item.id.rfind(std::string(RewardedPage) + "/", 0) == 0 && item.text == text) return item.id;
        return {};
    }
    // The Close item stands for the whole page, so a page that does not list one counts as down.
    bool PageUp() { return !Listed("Close").empty(); }
    long long Served() {
        std::smatch match;
        const std::string line = App::RunnerSession::CustomersLine(world);
        static const std::regex served(R"(served (\d+))");
        // A line with "served 37" gives 37; a line without the figure gives -1, which cannot be
        // mistaken for a real count.
        return std::regex_search(line, match, served) ? std::stoll(match[1]) : -1;
    }
    void AskForVideo(std::vector<bool>& paid) {
        ASSERT_NE(Game::OrvexManager::Instance(), nullptr);
        // Each answer is appended, so a video paid twice shows as two entries and an unanswered
        // one as none. The list is held by reference and has to outlive the answer.
        Game::OrvexManager::Instance()->ShowRewardAds("rv_video", [&paid](bool rewarded) { paid.push_back(rewarded); });
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("cross-promo-runner");
    // Declared before the world, so it is destroyed after it and still stands while the world
    // comes down.
    Tests::CrossPromoServer server;
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    // One player is switched off and one on; `playing` picks which of them a session gets, so
    // tests without autoplay press everything themselves.
    App::AutoPlayer idle{false};
    App::AutoPlayer player{true};
    bool playing = false;
};

TEST_F(CrossPromoRunnerTest, AnOverridesFileThatIsNoJsonObjectIsABadOption) {
    std::ofstream(folder / "list.json") << "[1, 2]";
    // The first file is valid JSON but an array, the second does not exist. Both must already fail
    // while the options are parsed, with an error that names the option.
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
    Play(0.2);
    ASSERT_TRUE(PageUp()) << Run("screen");
    EXPECT_FALSE(Listed("Pizza Party").empty());
    // Together with the 0.2 s above this makes 6.2 s, past the five seconds the reward takes.
    Play(6);
    EXPECT_FALSE(Listed("Reward earned").empty());
    ASSERT_TRUE(Engine::ScreenDump::Press(world, Listed("Close")));
    Play(1);
    EXPECT_FALSE(PageUp());
    // Comparing the whole list rules out a missing payment, a refused one and a second one alike.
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
    // Five rounds of two simulated minutes. The plays in each add up to 0.5 + 4 + 6 + 109.5 = 120
    // s, with the checks at 0.5 s, 4.5 s (before the reward) and 10.5 s (after the page should
    // have closed).
    for (int minute = 0; minute < 10; minute += 2) {
        AskForVideo(paid);
        ++videos;
        Play(0.5);
        ASSERT_TRUE(PageUp()) << "video " << videos;
        // Reward after 5 s; the autoplay looks once a second.
        Play(4);
        EXPECT_TRUE(PageUp()) << "not closed before its reward";
        Play(6);
        EXPECT_FALSE(PageUp()) << "closed within 6 s of the reward";
        Play(109.5);
        // The next campaign ad has to be ready again (its creatives stay in the cache).
        ASSERT_TRUE(Until(CampaignReady)) << "video " << videos;
    }
    // Five videos must give exactly five payments, all of them true.
    EXPECT_EQ(paid, std::vector<bool>(static_cast<std::size_t>(videos), true));
    EXPECT_GT(Served(), servedBefore + 5) << "customers kept being served";
    // This is the click path handed to the server in ServeCampaign; a single hit would mean the
    // autoplay had pressed the ad itself instead of its Close.
    EXPECT_EQ(server.Hits("/t/click"), 0) << "the autoplay never installs";
}

}  // namespace
