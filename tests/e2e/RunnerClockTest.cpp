// The runner's world clock starts at the machine's time and moves with the
// simulated time the run plays, so a fast-forwarded hour is an hour for every
// date too ("AppCloseTime" among them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"

namespace {

class RunnerClock : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The run's close time, in seconds after the machine's time when it was
    // started; `wall` is how long it took on the machine.
    double CloseTimeAfterStart(const std::string& options, double& wall) {
        const Engine::DateTime before = Engine::SystemClock().UtcNow();
        int status = -1;
        const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " " + options, status);
        wall = (Engine::SystemClock().UtcNow() - before).TotalSeconds();
        EXPECT_EQ(status, 0) << out;
        const std::string text = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db")->GetString("AppCloseTime");
        Engine::DateTime closed;
        EXPECT_TRUE(Engine::TextFormat::TryParseDateTime(text, closed)) << "'" << text << "'\n" << out;
        return (closed - before).TotalSeconds();
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-clock");
};

// The boot scene's hand-over plays a little simulated time before the
// restaurant's first frame.
constexpr double BootSeconds = 10.0;

TEST_F(RunnerClock, ABatchRunMovesTheWorldsDateByTheSimulatedTimeItPlays) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    const double played = 300.0;  // an hour of frames is for the plain suite
#else
    const double played = 3600.0;
#endif
    double wall = 0;
    CloseTimeAfterStart("--seconds 0", wall);  // a save to go on from
    const double closed = CloseTimeAfterStart("--seconds " + std::to_string(static_cast<int>(played)), wall);
    EXPECT_GE(closed, played);
    EXPECT_LE(closed, played + wall + BootSeconds);
}

TEST_F(RunnerClock, WaitInAScriptMovesItToo) {
    const auto script = folder / "wait.txt";
    std::filesystem::create_directories(folder);
#ifdef RESTAURANT_UNDER_SANITIZERS
    const int waited = 120;
#else
    const int waited = 600;
#endif
    std::ofstream(script) << "wait " << waited << "\nquit\n";
    double wall = 0;
    const double closed = CloseTimeAfterStart("--script " + script.string(), wall);
    EXPECT_GE(closed, waited);
    EXPECT_LE(closed, waited + wall + BootSeconds);
}

}  // namespace
