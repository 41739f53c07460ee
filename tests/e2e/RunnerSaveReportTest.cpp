// The runner says "saved to PATH" and exits 0 only when its final save is in
// the store; a data folder it cannot use is refused before play.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace {

namespace fs = std::filesystem;

// Unlike a comparison of separate streams, `output` holds standard output and errors together in
// the order they reached the file. A status of -1 means that the process did not exit by itself.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the runner with `args`; a non-zero `fileSizeLimit` caps the size of
// every file it writes (with SIGXFSZ ignored, writes past it fail).
Outcome RunRunner(const std::string& args, const fs::path& outputFile, rlim_t fileSizeLimit = 0) {
    const std::string command = std::string(RESTAURANT_BINARY) + " " + args + " > " + outputFile.string() + " 2>&1";
    const pid_t child = fork();
    // The limit is set in the child, so the test's own process can go on writing files of any
    // size. Both the limit and the ignored signal outlast execl and are inherited by the runner
    // that the shell starts.
    if (child == 0) {
        if (fileSizeLimit != 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            // The present limits are read first so that the hard limit is passed back unchanged
            // and just the soft one is lowered.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails. _exit ends the child at once, without the exit handlers and
        // buffers it copied from the test process; 127 is the shell's usual status for a command
        // that could not be run.
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    // The output file is read after this wait, when the runner has finished writing.
    waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    outcome.output.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

// The text must open a line: "nothing was saved to PATH" does not count as a line starting with
// "saved to", which the test of the failed save relies on.
bool HasLineStarting(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
}

class RunnerSaveReport : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder = Engine::Testing::MakeTemporaryFolder("runner-save");
    // These paths are built from the members above them, so the order of declaration matters. The
    // output file lies outside `data`, which the runner creates itself and one test deletes
    // repeatedly.
    fs::path output = folder / "output.txt";
    fs::path data = folder / "data";
    fs::path store = data / "persistent" / "prefs.db";
};

TEST_F(RunnerSaveReport, GoodRunSavesAndZeroSecondsShowsTheLoadedWallet) {
    TestSupport::MarkOnboardingDone(data);
    // With zero seconds no play time can hide a late load: the wallet in the report has to come
    // from the loaded state.
    Outcome run = RunRunner("--data-dir " + data.string() + " --seconds 0", output);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("gems 15 "), std::string::npos) << "the wallet was read before it loaded: " << run.output;
    EXPECT_TRUE(HasLineStarting(run.output, "saved to " + store.string())) << run.output;
    EXPECT_TRUE(Engine::Prefs::OpenFile(store)->HasKey("GameSave"));
}

TEST_F(RunnerSaveReport, UnusableDataFolderIsRefusedBeforePlay) {
    std::ofstream(folder / "a-file") << "not a folder";
    // Three kinds of unusable path: an ordinary file, a device, and a folder that would have to be
    // created below a file.
    for (const std::string& bad : {(folder / "a-file").string(), std::string("/dev/null"),
                                   (folder / "a-file" / "below").string()}) {
        SCOPED_TRACE(bad);
        Outcome run = RunRunner("--data-dir " + bad + " --seconds 1", output);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output.find("played"), std::string::npos) << run.output;
        // The first newline must also be the last character, so the output is one line. Empty
        // output would pass this comparison, as both sides become the largest size; the search for
        // --data-dir below then fails.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "not one line: " << run.output;
        EXPECT_NE(run.output.find("--data-dir"), std::string::npos) << run.output;
    }
}

TEST_F(RunnerSaveReport, StoreThatCannotBeWrittenGivesTheCauseAndStatusThree) {
    // This run without a limit creates the healthy store whose size and save the rest of the test
    // relies on.
    ASSERT_EQ(RunRunner("--data-dir " + data.string() + " --seconds 1", output).status, 0);
    const std::string before = Engine::Prefs::OpenFile(store)->GetString("GameSave");
    // The limit is the store's present size: files may be written up to that length, but the store
    // cannot grow. The size is taken before the child starts.
    Outcome run = RunRunner("--data-dir " + data.string() + " --seconds 1", output, fs::file_size(store));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_FALSE(HasLineStarting(run.output, "saved to")) << run.output;
    EXPECT_NE(run.output.find("nothing was saved to " + store.string() + ": "), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(store.string() + ".corrupt-1")) << "a healthy store was moved aside";
    // The failed save must leave the earlier one readable and unchanged.
    EXPECT_EQ(Engine::Prefs::OpenFile(store)->GetString("GameSave"), before);
}

TEST_F(RunnerSaveReport, TwoRunnersStartedAtOnceOnAFreshFolderMoveNothingAside) {
    // Whether the two starts collide depends on timing, so the race is tried 20 times, each time
    // with no folder there, so that both runners have to create the store.
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        fs::remove_all(data);
        const std::string command = std::string(RESTAURANT_BINARY) + " --data-dir " + data.string() + " --seconds 0";
        // Both runners go to the background, each with its own output file, and the shell waits
        // for the two. A plain wait returns 0 whatever they return, so the assertion covers the
        // shell alone; the runners are judged by their files and the store.
        const std::string both = "(" + command + " > " + (folder / "a.txt").string() + " 2>&1 & " + command + " > " +
                                 (folder / "b.txt").string() + " 2>&1 & wait)";
        ASSERT_EQ(std::system(both.c_str()), 0);
        for (const auto& entry : fs::directory_iterator(store.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        for (const char* name : {"a.txt", "b.txt"}) {
            std::ifstream in(folder / name);
            const std::string out{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(out.find("[Error]"), std::string::npos) << out;
        }
        EXPECT_TRUE(Engine::Prefs::OpenFile(store)->HasKey("GameSave"));
    }
}

}  // namespace
