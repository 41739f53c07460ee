// The runner's ads through the facade and the simulated providers, and what
// its runs leave in the analytics platform's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

class RunnerAdsTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A bad exit status is noted without stopping, so the caller still gets the output for its own
    // checks.
    std::string Run(const std::string& options) {
        int status = -1;
        const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " " + options, status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    std::string File(const char* relative) const { return TestSupport::ReadFile(folder / "persistent/analytics" / relative); }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-ads");
};

TEST_F(RunnerAdsTest, APlainRunSendsNothingAndAnAutoplayedOneAcceptsAndSendsNoTablet) {
    Run("--seconds 20");
    EXPECT_EQ(File("analytics_platform.jsonl").find("logEvent"), std::string::npos) << "the consent panel waits";
    // The folder is emptied between the runs so that the second starts as a new player, with no
    // answer or events left from the first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Run("--autoplay --seconds 20");
    EXPECT_NE(File("analytics_platform.jsonl").find("no_tablet"), std::string::npos);
}

TEST_F(RunnerAdsTest, WithRewardedVideosTheFreeCashVideoPays) {
    const std::filesystem::path script = folder / "ads.txt";
    // The script accepts the consent, opens the shop and prints the wallet on both sides of the
    // video. The ad command runs once while the video is up and once after the 7 seconds that let
    // it end.
    std::ofstream(script) << "wait 1\npress ConsentDialog/AcceptAll\nwait 1\npress HUD/Shop\nwait 1\nwallet\n"
                             "press HUD/ShopPanel/FreeCashRV/ClaimButton\nwait 1\nad\nwait 7\nwallet\nad\n";
    const std::string out = Run("--ads reward --script " + script.string());
    EXPECT_NE(out.find("ads: reward, showing rewarded"), std::string::npos) << out;
    const std::size_t before = out.find("cash ");
    // If the first search finds nothing, adding 1 wraps round to 0 and this search fails as well,
    // so the one ASSERT covers both.
    const std::size_t after = out.find("cash ", before + 1);
    ASSERT_NE(after, std::string::npos) << out;
    // Skips the five characters of "cash " and stod stops where the number ends: 200 before and
    // 450 after give 250.
    EXPECT_EQ(std::stod(out.substr(after + 5)) - std::stod(out.substr(before + 5)), 250.0) << out;
    EXPECT_NE(out.find("ads: reward, showing nothing"), std::string::npos) << out;
    EXPECT_NE(File("game_analytics.jsonl").find("rv:iap_cash_bundle"), std::string::npos);
}

TEST_F(RunnerAdsTest, AManualVideoWaitsForTheFinishCommandThatSaysHowItEnded) {
    const std::filesystem::path script = folder / "manual.txt";
    // Two videos are played: the first is cancelled, the second is left up for 11 seconds and then
    // finished with a reward. The last finish command comes when no video is left and must say so.
    std::ofstream(script) << "wait 1\npress ConsentDialog/AcceptAll\nwait 1\npress HUD/Shop\nwait 1\n"
                             "press HUD/ShopPanel/FreeCashRV/ClaimButton\nwait 1\nad finish cancel\nwait 1\n"
                             "press HUD/ShopPanel/FreeCashRV/ClaimButton\nwait 11\nad\nad finish reward\nwait 1\n"
                             "ad finish reward\n";
    const std::string out = Run("--ads manual --script " + script.string());
    EXPECT_NE(out.find("ads: manual, showing rewarded"), std::string::npos) << "still up after 11 s:\n" << out;
    EXPECT_NE(out.find("ad: no ad is showing"), std::string::npos) << out;
    const std::string events = File("game_analytics.jsonl");
    // Finding the event once and not again after that place proves exactly one payment.
    const std::size_t paid = events.find("rv:iap_cash_bundle");
    ASSERT_NE(paid, std::string::npos) << "the second video paid";
    EXPECT_EQ(events.find("rv:iap_cash_bundle", paid + 1), std::string::npos) << "the cancelled one did not";
}

}  // namespace
