/*
 * Starts the built runner as a separate process and judges it by its exit status, its printed text
 * and the prefs.db it leaves in a temporary folder. Two tests go through a shell pipe that feeds
 * standard input and collects the output. The signal test forks by itself, because it needs the
 * child's process id. The store is opened once a run has ended, to see what that run wrote.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// Runs the runner with these arguments and this standard input.
std::string RunWithInput(const std::string& args, const std::string& input, int& status) {
    // printf's %b expands backslash escapes, so callers write \\n in C++ to get a line break here.
    // The input stands in single quotes and must not contain one itself. Empty input gives the
    // runner an immediate end of file. The runner is last in the pipeline, so its exit status
    // becomes the shell's.
    const std::string command = "printf '%b' '" + input + "' | " + RESTAURANT_BINARY + " " + args + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // On this path status keeps the caller's value.
    if (pipe == nullptr) return output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    // This is a wait status, not a bare exit code; 0 still means a normal exit with code 0.
    status = pclose(pipe);
    return output;
}

class Runner : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a broken test leaves no folder behind.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string WriteScript(const std::string& text) {
        const auto file = folder / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    // Opens the file anew at each call, so call it after the runner has ended to read that run's
    // values.
    std::unique_ptr<Engine::Prefs> Store() const { return Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db"); }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner");
};

// Malformed commands sit in the middle of the script on purpose: the wallet and save answers after
// them show that a bad command is reported and the script goes on.
TEST_F(Runner, AScriptPlaysThroughTheInterfaceReportsBadCommandsAndASecondRunContinuesFromTheSave) {
    TestSupport::MarkOnboardingDone(folder);
    const std::string script = WriteScript(
        "screen\n"
        "press HUD/SafeArea/OnScreenButtons/SettingsButton\n"
        "wait 0.2\n"
        "press HUD/SafeArea/Settings/Music/Toggle\n"
        "wait 1.5\n"
        "tap 540 960\n"
        "drag 100 100 300 400 0.25\n"
        "tap left 3\n"
        "drag 1 2 3\n"
        "fly away\n"
        "wait soon\n"
        "press HUD/Nowhere\n"
        "wallet\n"
        "save\n"
        "quit\n"
        "wallet\n");
    int status = -1;
    std::string out = RunWithInput("--data-dir " + folder.string() + " --script " + script, "", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("text HUD/Gems \"15 \""), std::string::npos) << out;
    EXPECT_NE(out.find("pressed HUD/SafeArea/OnScreenButtons/SettingsButton"), std::string::npos) << out;
    EXPECT_NE(out.find("pressed HUD/SafeArea/Settings/Music/Toggle"), std::string::npos) << out;
    EXPECT_NE(out.find("waited 1.50 s"), std::string::npos) << out;
    EXPECT_NE(out.find("tapped 540 960"), std::string::npos) << out;
    EXPECT_NE(out.find("dragged to 300 400"), std::string::npos) << out;
    EXPECT_NE(out.find("tap: X and Y must be numbers"), std::string::npos) << out;
    EXPECT_NE(out.find("drag: usage: drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS"), std::string::npos) << out;
    EXPECT_NE(out.find("unknown command 'fly'"), std::string::npos) << out;
    EXPECT_NE(out.find("wait: SECONDS must be a number"), std::string::npos) << out;
    EXPECT_NE(out.find("press: 'HUD/Nowhere' cannot be pressed"), std::string::npos) << out;
    EXPECT_NE(out.find("cash 200  gems 15 chef's hats 0"), std::string::npos) << out;
    // The line "saved" answers the save command; "saved to " is a different text and is checked
    // separately.
    EXPECT_NE(out.find("\nsaved\n"), std::string::npos) << out;
    EXPECT_NE(out.find("saved to "), std::string::npos) << out;
    // Nothing runs after quit.
    EXPECT_EQ(out.find("> wallet", out.find("> quit")), std::string::npos) << out;
    // One press of the toggle is stored as 1, which the second run's screen shows as the toggle's
    // Off part.
    EXPECT_EQ(Store()->GetInt("music"), 1);

    // The second run reads the first one's save and settings; commands come
    // from standard input, and its end quits with a save.
    Store()->DeleteKey("AppCloseTime");
    out = RunWithInput("--data-dir " + folder.string(),
                       "press HUD/SafeArea/OnScreenButtons/SettingsButton\\nwait 0.2\\nscreen\\n", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("HUD/SafeArea/Settings/Music/Toggle/Off"), std::string::npos) << out;
    EXPECT_NE(out.find("saved to "), std::string::npos) << out;
    // The key was deleted between the runs, so finding it here proves that the second run wrote
    // it.
    EXPECT_TRUE(Store()->HasKey("AppCloseTime"));
}

TEST_F(Runner, SigtermMidScriptEndsThroughTheQuitPathAndSaves) {
    // The huge wait keeps the run busy until the signal arrives, and the second wallet must not be
    // reached.
    const std::string script = WriteScript("wallet\nwait 1000000\nwallet\n");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child sends both output streams into the pipe and becomes the runner. _exit is reached
    // only if execl fails; it ends the child without running the test program's exit handlers.
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        execl(RESTAURANT_BINARY, RESTAURANT_BINARY, "--data-dir", folder.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent has to give up its write end, or the reading loop after the kill would never see
    // end of file.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    std::string seen;
    std::array<char, 512> line{};
    // Reading blocks until the long wait has begun: no clock involved.
    while (seen.find("> wait 1000000") == std::string::npos && fgets(line.data(), line.size(), out) != nullptr)
        seen += line.data();
    // The loop above also stops at end of file, so this makes sure the runner is really in the
    // wait before it is signalled.
    ASSERT_NE(seen.find("> wait 1000000"), std::string::npos) << seen;
    kill(child, SIGTERM);
    while (fgets(line.data(), line.size(), out) != nullptr) seen += line.data();
    fclose(out);
    int status = 0;
    waitpid(child, &status, 0);
    // A process killed outright by SIGTERM would not count as exited, so this tells the runner's
    // own quit path from the default action of the signal.
    ASSERT_TRUE(WIFEXITED(status)) << seen;
    EXPECT_EQ(WEXITSTATUS(status), 0) << seen;
    EXPECT_NE(seen.find("stopped by signal 15"), std::string::npos) << seen;
    EXPECT_NE(seen.find("saved to "), std::string::npos) << seen;
    // The search begins at the wait command, which skips the first wallet that did run.
    EXPECT_EQ(seen.find("> wallet", seen.find("> wait")), std::string::npos) << seen;
    auto store = Store();
    EXPECT_TRUE(store->HasKey("GameSave"));
    EXPECT_TRUE(store->HasKey("AppCloseTime"));
}

// The pair of options is refused as such, so the script x does not have to exist.
TEST_F(Runner, OptionsThatCannotGoTogetherAreRefusedWithTheUsage) {
    int status = -1;
    const std::string out = RunWithInput("--seconds 1 --script x", "", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("cannot be used together"), std::string::npos) << out;
    EXPECT_NE(out.find("usage: restaurant"), std::string::npos) << out;
}

}  // namespace
