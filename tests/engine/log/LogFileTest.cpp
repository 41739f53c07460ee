/*
 * Checks that log lines reach a file, that older runs are kept under numbered names and that a
 * failed open is reported. Run stands for one program run: the file stays open while the returned
 * pointer lives and closes when Run returns. The console settings belong to the whole process, so
 * the tests put them back.
 */
#include "engine/log/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(root);
    }
    // One run: opens the log, writes its lines, closes it.
    void Run(const std::string& line) {
        std::string error;
        // The 3 is the number of runs to keep, counting the current one. On failure Open returns
        // null and fills error.
        auto file = Engine::LogFile::Open(folder, "restaurant", 3, error);
        ASSERT_NE(file, nullptr) << error;
        EXPECT_EQ(file->path(), folder / "restaurant.log");
        EXPECT_EQ(Engine::LogFile::OpenPath(), file->path()) << "the open log's file, for the tools that show it";
        Engine::Log::Info(line);
        Engine::Log::Warning("careful " + line, "Kiosk");
    }

    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("restaurant-logfile");
    // Only the path is formed here; Open has to make the folder itself. root must be declared
    // first, because this initialiser uses it.
    std::filesystem::path folder = root / "logs";
};

TEST_F(LogFileTest, EveryLineGoesToTheFileAndTheLastThreeRunsAreKept) {
    // Each new run shifts the older files by one number: after four, restaurant.log holds run
    // four, .1 run three and .2 run two, while run one has dropped out.
    for (const char* run : {"run one", "run two", "run three", "run four"}) Run(run);
    Engine::Log::Info("after the file closed");
    EXPECT_TRUE(Engine::LogFile::OpenPath().empty());

    const std::string newest = TestSupport::ReadFile(folder / "restaurant.log");
    EXPECT_NE(newest.find("[Log] run four\n"), std::string::npos) << newest;
    EXPECT_NE(newest.find("[Warning] careful run four (Kiosk)\n"), std::string::npos) << newest;
    EXPECT_EQ(newest.find("after the file closed"), std::string::npos) << newest;
    EXPECT_NE(TestSupport::ReadFile(folder / "restaurant.1.log").find("run three"), std::string::npos);
    EXPECT_NE(TestSupport::ReadFile(folder / "restaurant.2.log").find("run two"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "restaurant.3.log"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 3u) << "run one's file is gone";
}

TEST_F(LogFileTest, InfoLinesReachTheFileWhileTheConsoleShowsOnlyWarnings) {
    Engine::Log::SetConsoleEnabled(true);
    // This setting limits the console only, so the info line is missing from stderr but present in
    // the file.
    Engine::Log::SetConsoleShowsInfo(false);
    testing::internal::CaptureStderr();
    Run("quiet");
    const std::string console = testing::internal::GetCapturedStderr();
    // Put back here, before the checks, because TearDown restores only whether the console is
    // enabled.
    Engine::Log::SetConsoleShowsInfo(true);
    EXPECT_EQ(console, "[Warning] careful quiet (Kiosk)\n");
    EXPECT_NE(TestSupport::ReadFile(folder / "restaurant.log").find("[Log] quiet\n"), std::string::npos);
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file in the middle of the path keeps the folder from being made. The temporary
    // stream closes at the end of the statement, so the file exists before Open runs.
    std::ofstream(root / "taken") << "a file, not a folder";
    std::string error;
    EXPECT_EQ(Engine::LogFile::Open(root / "taken" / "logs", "restaurant", 3, error), nullptr);
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

}  // namespace
