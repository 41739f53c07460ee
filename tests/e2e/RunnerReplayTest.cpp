// Recorded runs played again: a replay on a copy of the starting folder ends
// with the same standard output, save and picture; a changed store, a damaged
// record or a screen that differs stop it and say why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunRecord.h"
#include "app/RunnerOptions.h"
#include "app/Timeline.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/Sanitizers.h"

namespace {

// What one runner process left behind. The status stays -1 when the process could not be started
// or was ended by a signal; save and picture stay empty when the run left none.
struct ReplayRun {
    int status = -1;
    std::string out;  // standard output alone
    std::string err;
    std::string save;
    std::string picture;
};

// A newline at the end adds no empty line: "a\nb\n" gives two lines and an empty text none. A size
// of 1 therefore means a message of exactly one line.
std::vector<std::string> ReplayLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the real binary on a folder that can be reset. Record, picture, timelines and captured
// errors lie beside `data` under `root`, not in it, so StartFrom can wipe the played folder
// without losing the record that is to be replayed.
class RunnerReplay : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(root); }

    // The run's folder becomes a copy of `start` (a new folder when there is none).
    void StartFrom(const std::filesystem::path& start) {
        // The old picture goes as well; otherwise a run that draws none would be credited with the
        // one before. Without a start folder `data` stays absent and the runner begins with no
        // store.
        std::filesystem::remove_all(data);
        std::filesystem::remove(shot);
        if (std::filesystem::exists(start)) std::filesystem::copy(start, data, std::filesystem::copy_options::recursive);
    }

    ReplayRun Run(const std::string& args) {
        ReplayRun run;
        const std::filesystem::path err = root / "stderr.txt";
        // The shell sends standard error to a file, so the pipe carries standard output alone and
        // the two can be compared separately.
        FILE* pipe = popen((std::string(RESTAURANT_BINARY) + " --data-dir " + data.string() + " " + args + " 2>" +
                            err.string())
                               .c_str(),
                           "r");
        if (pipe == nullptr) return run;
        // A line longer than 511 characters arrives in several pieces, which are simply joined.
        // Reading goes on to the end of the output before pclose, so the runner cannot hang on a
        // full pipe.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.out += buffer.data();
        // pclose waits for the process to end. The error file, the store and the picture are read
        // after it, when they are complete.
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = TestSupport::ReadFile(err);
        const auto store = data / "persistent" / "prefs.db";
        if (std::filesystem::exists(store)) run.save = Engine::Prefs::OpenFile(store)->GetString("GameSave");
        run.picture = TestSupport::ReadFile(shot);
        return run;
    }

    // Records a run from `start`, then replays it from a fresh copy of `start`.
    void ExpectReplayedByteForByte(const std::filesystem::path& start, const std::string& args) {
        StartFrom(start);
        // A script takes its own picture with a screenshot command, so the option is added just
        // for runs without one. Either way the picture has to land in `shot`, where Run looks for
        // it.
        const std::string picture = args.find("--script") == std::string::npos ? " --screenshot " + shot.string() : "";
        const ReplayRun recorded = Run(args + picture + " --record " + record.string() +
                                       " --timeline " + (root / "recorded.csv").string());
        ASSERT_EQ(recorded.status, 0) << recorded.out << recorded.err;
        // Two empty saves or pictures would be equal and prove nothing, so the recorded run must
        // have produced both.
        ASSERT_FALSE(recorded.save.empty());
        ASSERT_FALSE(recorded.picture.empty());

        // The recorded run changed the folder, and a replay is refused on a store other than the
        // one the record started from. The replay gets no seed, script or duration here: they come
        // from the record.
        StartFrom(start);
        const ReplayRun replayed = Run("--replay " + record.string() + " --timeline " + (root / "replayed.csv").string());
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, recorded.out);
        // Comparing inside EXPECT_TRUE keeps a long save and a binary picture out of the failure
        // message, which EXPECT_EQ would print in full.
        EXPECT_TRUE(replayed.save == recorded.save) << "the saves differ";
        EXPECT_TRUE(replayed.picture == recorded.picture) << "the pictures differ";
        EXPECT_EQ(TestSupport::ReadFile(root / "replayed.csv"), TestSupport::ReadFile(root / "recorded.csv"));
    }

    // `root` must stay the first of these members: they are initialized in the order of
    // declaration and the other three paths are built from it.
    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("restaurant-replay");
    std::filesystem::path data = root / "data";
    std::filesystem::path shot = root / "shot.png";
    std::filesystem::path record = root / "run.jsonl";
};

TEST_F(RunnerReplay, AnAutoplayedRunAndACommandedOneReplayByteForByte) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    // Three minutes: the onboarding's first world tap on this seed comes before the third.
    const int seconds = 180;
#else
    const int seconds = 600;
#endif
    // From a new folder: the onboarding, the autoplay's presses and world taps.
    ExpectReplayedByteForByte(root / "new", "--seconds " + std::to_string(seconds) + " --autoplay --seed 5");
    const std::vector<std::string> rows = ReplayLines(TestSupport::ReadFile(root / "recorded.csv"));
    // 600 s give 600 / 60 + 2 = 12 rows: the header and minutes 0 to 10. The shorter 180 s give 5.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(seconds / 60 + 2)) << "the header and minutes 0 to the end";
    EXPECT_EQ(rows[0], App::Timeline::Header);
    // rfind from position 0 asks whether the row starts with the text. The comma keeps minute 10
    // from matching a minute 100.
    EXPECT_EQ(rows.back().rfind(std::to_string(seconds / 60) + ",", 0), 0u) << rows.back();
    const std::string record10 = TestSupport::ReadFile(record);
    // Makes sure that the seed led to a tap in the world; without one the comparison above would
    // not have covered such input.
    EXPECT_NE(record10.find("\"worldTap\":["), std::string::npos);

    // From the store that run left, commands from a script with the autoplay
    // acting during their frames.
    std::filesystem::copy(data, root / "after", std::filesystem::copy_options::recursive);
    // The folder is copied first because StartFrom deletes `data`. The script's screenshot goes to
    // `shot`, as the helper expects of a scripted run.
    std::ofstream(root / "play.txt") << "screen\nwait 20\npress HUD/Shop\nwallet\ntap 540 960\nzoom 2\nback\n"
                                        "drag 300 900 500 900 0.2\nwait 15.5\nsave\nscreenshot "
                                     << shot.string() << "\n";
    ExpectReplayedByteForByte(root / "after", "--script " + (root / "play.txt").string() + " --autoplay --seed 6");
}

TEST_F(RunnerReplay, AChangedStoreOrAScreenThatDiffersStopsTheReplayAndSaysWhere) {
    StartFrom(root / "new");
    const ReplayRun recorded = Run("--seconds 30 --autoplay --seed 3 --record " + record.string());
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    // The folder the run left is not the one it started from.
    const ReplayRun changed = Run("--replay " + record.string());
    EXPECT_EQ(changed.status, 2);
    // No output at all shows that the refusal came before any play. The record names its own store
    // as "absent", since the recorded run began in a new folder.
    EXPECT_EQ(changed.out, "");
    EXPECT_EQ(ReplayLines(changed.err).size(), 1u) << changed.err;
    EXPECT_NE(changed.err.find("has digest "), std::string::npos) << changed.err;
    EXPECT_NE(changed.err.find("with digest absent"), std::string::npos) << changed.err;

    // The third screen the record saw is not the one the replay meets there.
    std::vector<std::string> lines = ReplayLines(TestSupport::ReadFile(record));
    int seen = 0;
    std::string frame;
    for (std::string& line : lines) {
        const std::size_t at = line.find("\"screen\":\"");
        // Lines without a screen are skipped before the counter moves, so `seen` counts screens
        // and not lines, and it stands at 3 when the loop reaches the third.
        if (at == std::string::npos || ++seen < 3) continue;
        // The text "screen":" with its quotes is 10 characters long, so the digest starts at at +
        // 10. Its 32 characters are swapped for 32 zeros, which keeps the line valid JSON with a
        // digest that does not fit.
        line.replace(at + 10, 32, std::string(32, '0'));
        // The opening {"frame": takes 9 characters and the number ends at the first comma. In
        // {"frame":130,"screen" the comma is at 12, so 12 - 9 = 3 characters give 130.
        frame = line.substr(9, line.find(',') - 9);  // {"frame":N,...
        break;
    }
    ASSERT_EQ(seen, 3);
    std::ofstream tampered(record, std::ios::trunc);
    for (const std::string& line : lines) tampered << line << '\n';
    // The stream lives on to the end of the test, so it is closed by hand: its buffered lines must
    // be in the file before the runner reads it.
    tampered.close();
    StartFrom(root / "new");
    const ReplayRun parted = Run("--replay " + record.string());
    // Status 4 stands for a replay that began and then parted from its record, unlike the 2 of a
    // record or folder refused before play.
    EXPECT_EQ(parted.status, 4) << parted.err;
    EXPECT_NE(parted.err.find("parted from it at frame " + frame + ": the screen before "), std::string::npos)
        << parted.err;
    EXPECT_NE(parted.out.find("played "), std::string::npos) << "the run still ends through its report";
    EXPECT_EQ(parted.out.find("played 30.00 s"), std::string::npos) << "play stopped where it parted";
}

TEST_F(RunnerReplay, ADamagedOrForeignRecordGetsOneLineAndStatusTwo) {
    // A header and an end line that are valid together. Most cases below spoil one thing in or
    // between them, so the expected message can be traced to that one change.
    const std::string start =
        R"({"record":"restaurant run","version":2,"seed":1,"startTime":"2026-12-27T09:00:00.0000000+00:00",)"
        R"("store":"absent","options":{"seconds":1.0,"autoplay":false,"frame":0.016666668,"dumpScreen":false,)"
        R"("screenshot":"","ads":"","away":0.0},"commands":"batch","prompt":false})";
    const std::string end = R"({"frame":130,"screen":"x","end":"time"})";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The version cases work on a copy of `start`; the 11 characters replaced are "version":2 with
    // its quotes. Each `says` is a piece of the message, chosen to tell that cause from the
    // others.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "PNG\x89 garbage\n", "line 1"},
        {"a foreign file", "{\"records\":[1,2]}\n" + end + "\n", "not a run record"},
        {"another version", std::string(start).replace(start.find("\"version\":2"), 11, "\"version\":9") + "\n" + end,
         "another version"},
        // Version 1 could hold the autoplay's stand-in acts, which no runner plays now.
        {"a record with stand-in acts", std::string(start).replace(start.find("\"version\":2"), 11, "\"version\":1") + "\n" +
             R"({"frame":70,"standIn":"tutorial keys"})" + "\n" + end,
         "another version"},
        {"a header without its options", R"({"record":"restaurant run","version":2,"seed":1})", "lacks a fitting value"},
        {"cut short", start + "\n" + R"({"frame":70,"press":"HUD/Shop"})" + "\n", "cut short"},
        {"a line broken in two", start + "\n" + R"({"frame":70,"pre)" + "\n" + end + "\n", "line 2"},
        {"frames going back", start + "\n" + R"({"frame":90,"tap":[1.0,2.0]})" + "\n" + R"({"frame":80,"tap":[1.0,2.0]})",
         "comes after frame 90"},
        {"an unknown input", start + "\n" + R"({"frame":90,"shake":true})" + "\n" + end, "no command, input"},
        {"a key out of range", start + "\n" + R"({"frame":90,"key":77})" + "\n" + end, "key holds a value"},
        {"input after the end", start + "\n" + end + "\n" + R"({"frame":131,"key":0})", "after the run's end"},
    };
    for (const Case& c : cases) {
        std::ofstream(record, std::ios::trunc | std::ios::binary) << c.text;
        const ReplayRun run = Run("--replay " + record.string());
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
        // Status, a single line and empty output are checked for each case, so a damaged record
        // must be refused with one message and no play.
        EXPECT_EQ(ReplayLines(run.err).size(), 1u) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST(RunnerReplayOptions, AReplayTakesHowTheRunWasPlayedFromItsRecordOnly) {
    // Each entry is one option with its value where it takes one, so extra[0] is the option's name
    // and must open the error text.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--seed", "4"}, {"--seconds", "5"}, {"--autoplay"}, {"--record", "x.jsonl"},
          {"--start-time", "2026-12-27T09:00:00.0000000+00:00"}, {"--script", "play.txt"}}) {
        std::vector<std::string> args{"--replay", "run.jsonl"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        EXPECT_FALSE(App::RunnerOptionsParser::Parse(args, error).has_value()) << extra[0];
        EXPECT_EQ(error, extra[0] + " cannot be used with --replay: the record holds how the run was played");
    }
    std::string error;
    // A data folder and a timeline file say where to play and what to write, not how the run was
    // played, so they go together with a replay.
    const auto options =
        App::RunnerOptionsParser::Parse({"--replay", "run.jsonl", "--data-dir", "d", "--timeline", "t.csv"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->replay, "run.jsonl");
    EXPECT_EQ(options->timeline, "t.csv");
}

// The configuration overrides shape a run too: the record carries them, and
// a record without them reads as a run without.
TEST(RunnerReplayOptions, TheRecordCarriesTheConfigurationOverrides) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-record-overrides");
    App::RunRecord::Start start;
    start.startTime = "2026-12-27T09:00:00.0000000+00:00";
    start.store = "absent";
    start.seconds = 5.0;
    // The record needs this closing entry: without an end, reading it fails as cut short.
    App::RunRecord::Entry end;
    end.kind = App::RunRecord::Entry::Kind::End;
    end.frame = 300;
    end.screen = "0";
    end.text = "time";
    // The second round has no overrides and must read back as an empty string. The file is written
    // anew each time, so nothing of the first round is left in it.
    for (const std::string& overrides : {std::string(R"({"CrossPromo":{"trackingHosts":["127.0.0.1"]}})"), std::string()}) {
        start.configOverrides = overrides;
        std::ofstream(folder / "run.jsonl", std::ios::trunc)
            << App::RunRecord::StartLine(start) << "\n" << App::RunRecord::EntryLine(end) << "\n";
        std::string error;
        const auto read = App::RunRecord::Read(folder / "run.jsonl", error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(read->start.configOverrides, overrides);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
