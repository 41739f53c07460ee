// The runner's log: the terminal shows the runner's answers, warnings and
// errors; every line goes to DIR/logs/restaurant.log, the two runs before kept
// beside it; --verbose shows the info lines on the terminal too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

class RunnerLog : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Commands on standard input, as a player types them.
    std::string Run(const std::string& options, const std::string& commands) {
        const auto input = folder / "commands.txt";
        std::ofstream(input) << commands;
        int status = -1;
        const std::string out =
            TestSupport::RunRestaurant("--data-dir " + folder.string() + " " + options + " < " + input.string(), status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    std::filesystem::path Log(const char* name) const { return folder / "logs" / name; }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-log");
};

// The framework's start creates the ad service with its controllers, which
// prepare from the start (by default nothing gets ready: the selection tells
// its end after its three rounds).
TEST_F(RunnerLog, TheAdControllersPrepareFromTheStart) {
    Run("--seconds 5", "");
    const std::string log = TestSupport::ReadFile(Log("restaurant.log"));
    EXPECT_NE(log.find("[Advertisements:RewardedController:PrepareInternal]"), std::string::npos) << log;
    EXPECT_NE(log.find("[Advertisements:InterstitialController:PrepareInternal]"), std::string::npos) << log;
}

TEST_F(RunnerLog, TheTerminalShowsNoInfoLineAndTheLogFileHoldsThemAll) {
    const std::string out = Run("--seed 5", "screen\nscreenshot " + (folder / "shot.png").string() + "\nquit\n");
    EXPECT_EQ(out.find("[Log]"), std::string::npos) << out;
    EXPECT_EQ(out.find("Will initialize service"), std::string::npos) << out;
    EXPECT_NE(out.find("screenshot written to "), std::string::npos) << out;
    EXPECT_EQ(out.find("no texture"), std::string::npos) << "every drawn sprite is packaged:\n" << out;
    EXPECT_NE(out.find("canvas HUD"), std::string::npos) << out;
    EXPECT_NE(out.find("saved to "), std::string::npos) << out;

    const std::string log = TestSupport::ReadFile(Log("restaurant.log"));
    EXPECT_NE(log.find("[Log] Will initialize service asynchronously: ILoggerConfiguratorService"), std::string::npos)
        << log;
    EXPECT_NE(log.find("[Log] restaurant: random seed 5 (--seed)"), std::string::npos) << log;
    EXPECT_NE(log.find("[Log] Deinitialize service"), std::string::npos) << "the lines of the quit too:\n" << log;

    const std::string verbose = Run("--verbose", "quit\n");
    EXPECT_NE(verbose.find("[Log] Will initialize service asynchronously"), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("[Log] restaurant: random seed "), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("plays it again)"), std::string::npos) << "a fresh seed is told:\n" << verbose;
}

TEST_F(RunnerLog, TheLastThreeRunsLeaveThreeLogFiles) {
    for (const char* seed : {"1", "2", "3", "4"}) Run(std::string("--seed ") + seed, "quit\n");
    EXPECT_NE(TestSupport::ReadFile(Log("restaurant.log")).find("random seed 4 "), std::string::npos);
    EXPECT_NE(TestSupport::ReadFile(Log("restaurant.1.log")).find("random seed 3 "), std::string::npos);
    EXPECT_NE(TestSupport::ReadFile(Log("restaurant.2.log")).find("random seed 2 "), std::string::npos);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "logs")) ++files;
    EXPECT_EQ(files, 3u);
}

}  // namespace
