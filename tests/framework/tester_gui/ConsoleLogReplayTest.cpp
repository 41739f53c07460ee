/*
 * Covers the log file panel in both directions: recording the console to a file, and replaying a
 * file in place of the live messages. The tests click the panel's buttons or call the output panel
 * directly, then compare the status text, the buttons' enabled state, the rows and the bytes on
 * disk. Files for the list have to exist before the overlay is shown, because the list is built at
 * that point and later changes appear only at the next show. Recording tests stop the clock, since
 * file names and markers are made from the time.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleLogReplayFoldout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/text/Utf16.h"
#include "engine/time/DateTime.h"
#include "framework/modules/foundation/Application.h"
#include "tests/framework/tester_gui/ConsoleFixture.h"
#include "tests/support/ReadFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::DocUi::Button;
using Engine::DocUi::Foldout;

class ConsoleLogReplayTest : public TesterGUITesting::ConsoleFixture {
protected:
    // The time is fixed before the framework starts and no longer follows the frames. Otherwise
    // the three seconds that ShowOverlay advances would end up in the file names.
    void StartAt2024() {
        world.fakeClock().SetNow(Engine::DateTime(2024, 3, 5, 14, 7, 9, Engine::DateTimeKind::Utc));
        world.fakeClock().SetFollowsFrames(false);
        StartPackaged();
    }
    fs::path Persistent() const { return Lumora::Host::Application::PersistentDataPath(); }
    Foldout& ReplayTool() { return Tool("Console Log Files"); }
    Button& ReplayButton(const std::string& text) { return Control<Button>(ReplayTool(), text); }
    Foldout& LogFiles() { return Control<Foldout>(ReplayTool(), "Log files"); }
    // Splits at line feeds only, so a carriage return would remain in the text and show up in a
    // comparison. A last line without an ending is still returned.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Hiding and showing builds the panel again, which renews the file list and sets the buttons
    // from the panel's current state.
    void Reshow() {
        Service()->Hide();
        ShowOverlay();
    }
    // Binary mode keeps the given line endings as they are. The stream is a temporary, so the file
    // is closed and complete when this returns.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ConsoleLogReplayTest, SaveAndRecordWritesTheBufferTheNewLinesAMarkerAndTheCloseLine) {
    StartAt2024();
    ShowOverlay();
    auto console = Console();
    // Leaves only the five lines logged next in the buffer, which makes the reported count exact.
    console->Clear();
    LogLines(5, "before ");
    EXPECT_FALSE(ReplayButton("Stop and back to live").enabledSelf());
    ReplayButton("Save current and record").Click();
    const fs::path file = Persistent() / "Log 24-03-05 14-07-09.log";
    EXPECT_EQ(StatusText(), "Wrote 5 messages to Log 24-03-05 14-07-09.log, will carry on writing");
    EXPECT_FALSE(ReplayButton("Save current and record").enabledSelf());
    EXPECT_FALSE(ReplayButton("Record from now on").enabledSelf());
    EXPECT_TRUE(ReplayButton("Log a marker").enabledSelf());
    // A long text: the console keeps it cut, the recording gets it whole.
    const std::string huge(40 * 1024, 'h');
    Engine::Log::Info(huge);
    // The limit is 32 * 1024 characters, with the suffix added after them; the text of 40 * 1024
    // is well past it.
    EXPECT_EQ(console->allMessages[console->allMessages.Count() - 1].message,
              std::string(32 * 1024, 'h') + " (log trimmed)");
    Engine::Log::Info("after");
    ReplayButton("Log a marker").Click();
    ReplayButton("Record from now on").Click();  // disabled to a tester; the panel still refuses
    EXPECT_EQ(StatusText(), "Already in record");
    // The next show keeps the running recording's buttons.
    Reshow();
    EXPECT_FALSE(ReplayButton("Save current and record").enabledSelf());
    EXPECT_TRUE(ReplayButton("Stop and back to live").enabledSelf());
    // The close line is written as the framework quits, so the file can be read only after this.
    // The flag is cleared because the test has already done the shutdown itself.
    Lumora::FrameworkBoot::Quit(world);
    started = false;
    std::vector<std::string> lines = Lines(file);
    // Five buffered lines, the start line, the long text, "after", the marker and the close line
    // make ten. Other log lines may add to that.
    ASSERT_GE(lines.size(), 10u);
    // Only the first six have a fixed place. What follows can be mixed with lines from elsewhere,
    // so those are searched for.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"before 1", "before 2", "before 3", "before 4", "before 5", "Started writing log"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), huge), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "after"), lines.end());
    // A marker carries the date as month/day/year with the time, unlike the file name, which
    // starts with a two-digit year.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Manual log marker placed] 03/05/2024 14:07:09"), lines.end());
    EXPECT_EQ(lines.back(), "Log closed normally");
}

// Three lines are in the buffer, yet the count is 0: this kind of recording starts with what is
// logged after the click.
TEST_F(ConsoleLogReplayTest, APartialRecordingReportsNoneAndASecondInTheSameSecondGetsItsOwnName) {
    StartAt2024();
    ShowOverlay();
    LogLines(3);
    ReplayButton("Record from now on").Click();
    EXPECT_EQ(StatusText(), "Wrote 0 messages to Partial 24-03-05 14-07-09.log, will carry on writing");
    ReplayButton("Stop and back to live").Click();
    EXPECT_EQ(StatusText(), "Live feed started");
    EXPECT_TRUE(ReplayButton("Record from now on").enabledSelf());
    // The clock stands still, so the second recording would get the name of the first; the "(2)"
    // keeps the first file from being overwritten.
    ReplayButton("Record from now on").Click();
    EXPECT_EQ(StatusText(), "Wrote 0 messages to Partial 24-03-05 14-07-09 (2).log, will carry on writing");
    Console()->StopRecordingLog();
    // A second stop finds no recording and only reports that, so calling it twice does no harm.
    Console()->StopRecordingLog();
    EXPECT_EQ(StatusText(), "Was stopped already.");
    EXPECT_EQ(Lines(Persistent() / "Partial 24-03-05 14-07-09.log").front(), "Started writing log");
    EXPECT_EQ(Lines(Persistent() / "Partial 24-03-05 14-07-09 (2).log").back(), "Started writing log") << "stop writes no close line";

    // A folder that cannot be written: the buttons stay idle.
    fs::permissions(Persistent(), fs::perms::owner_write, fs::perm_options::remove);
    // A new minute gives an unused name, so a failure can only come from the folder's permissions.
    world.fakeClock().SetNow(Engine::DateTime(2024, 3, 5, 14, 8, 0, Engine::DateTimeKind::Utc));
    ReplayButton("Record from now on").Click();
    // Given back before the checks, so that the folder is writable again whatever they find.
    fs::permissions(Persistent(), fs::perms::owner_write, fs::perm_options::add);
    if (!Console()->IsRecording()) {  // (root writes anyway)
        // Compares only the beginning, because the reason that follows depends on the system.
        EXPECT_EQ(StatusText().rfind("Could not start recording: ", 0), 0u) << StatusText();
        EXPECT_TRUE(ReplayButton("Record from now on").enabledSelf());
    }
}

TEST_F(ConsoleLogReplayTest, AClickedFileIsReplayedWhileCaptureGoesOnUntilTheLiveFeedReturns) {
    StartPackaged();
    const fs::path folder = Persistent();
    // Eight files and replay.log make nine, the highest count at which the list still starts open.
    // The .txt file is not counted.
    for (int i = 0; i < 8; ++i) Write(folder / ("f" + std::to_string(i) + ".log"), "x\n");
    // Each line ends differently: line feed, both characters, carriage return alone, and nothing
    // at the end of the file. All four have to come out as separate rows.
    Write(folder / "replay.log", "first line\nsecond line\r\nthird line\rfourth line");
    Write(folder / "not-a-log.txt", "x");
    ShowOverlay();
    EXPECT_TRUE(LogFiles().value()) << "nine files: open";
    EXPECT_EQ(TextOf(*LogFiles().Children().back()),
              "Found 9 *.log files in " + Lumora::Host::Application::PersistentDataPath());
    const std::string path = (folder / "replay.log").string();
    Control<Button>(LogFiles(), "replay.log").Click();
    EXPECT_EQ(StatusText(), "Loading " + path);
    EXPECT_TRUE(log.Contains("Opening file: " + path));
    EXPECT_TRUE(ReplayButton("Switch to live console").enabledSelf());
    EXPECT_FALSE(Console()->LiveFeed());
    Control<Engine::DocUi::Toggle>(Tool("Console"), "Line numbers").SetValue(true);
    world.StepFrame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 first line", "2 second line", "3 third line", "4 fourth line"}));
    // Goes to the live messages while the file is on screen. The last row stays the file's, and
    // the line appears once the live feed is back.
    Engine::Log::Info("captured meanwhile");
    world.StepFrame();
    EXPECT_EQ(Rows().back(), "4 fourth line");
    ReplayButton("Switch to live console").Click();
    EXPECT_EQ(StatusText(), "Live feed started");
    Engine::Log::Info("and then");
    world.StepFrame();
    const std::vector<std::string> live = Rows();
    EXPECT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& row) {
        // Line numbers are still on, so the row starts with a number and the text has to be
        // searched for inside it.
        return row.find("captured meanwhile") != std::string::npos;
    }));

    // A file gone since the list was built.
    fs::remove(folder / "replay.log");
    // The button outlives its file until the next show. The click only logs the missing path and
    // the console stays on the live feed.
    Control<Button>(LogFiles(), "replay.log").Click();
    EXPECT_TRUE(log.Contains("File not found: " + path));
    EXPECT_TRUE(Console()->LiveFeed());

    // The tenth file closes the list at the next show.
    Write(folder / "f8.log", "x\n");
    // After the removal eight files were left; f8 and f9 bring them to ten, one more than the list
    // opens for.
    Write(folder / "f9.log", "x\n");
    Reshow();
    EXPECT_FALSE(LogFiles().value());
}

// The extension counts: sixteen letters and ".log" are 20 and keep size 11, one letter more gives
// 21 and size 9.
TEST_F(ConsoleLogReplayTest, FileButtonsAreSmallerPastTwentyCharacters) {
    StartPackaged();
    const std::string twenty = "abcdefghijklmnop.log";  // 20
    const std::string twentyOne = "abcdefghijklmnopq.log";
    ASSERT_EQ(Engine::Utf16::Length(twenty), 20u);
    Write(Persistent() / twenty, "x\n");
    Write(Persistent() / twentyOne, "x\n");
    ShowOverlay();
    EXPECT_EQ(Control<Button>(LogFiles(), twenty).style.fontSize, 11.0f);
    EXPECT_EQ(Control<Button>(LogFiles(), twentyOne).style.fontSize, 9.0f);
    EXPECT_EQ(Control<Button>(LogFiles(), twenty).style.marginLeft->value, -30.0f);
}

// One input for the replay: make writes it into the log folder, open names the file to load, and
// check looks at the panel right after loading, before the live feed returns.
struct HostileCase {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    const char* open;  // the file to replay, or nullptr
    std::function<void(const Lumora::TesterGUI::Output::OutputPanel&)> check;
};

TEST_F(ConsoleLogReplayTest, HostileFilesAreReadBoundedAndListedSafely) {
    StartPackaged();
    ShowOverlay();
    const fs::path folder = Persistent();
    fs::create_directories(folder);
    const fs::path outside = world.temporaryRoot() / "outside";
    fs::create_directories(outside);
    using Panel = Lumora::TesterGUI::Output::OutputPanel;
    const std::vector<HostileCase> cases = {
        {"200 MB of lines",
         [](const fs::path& f) {
             // About 103 bytes per line, so two million lines come to roughly 200 MB. They are
             // written as a stream and not built in memory first.
             std::ofstream out(f / "big.log", std::ios::binary);
             const std::string pad(90, '.');
             for (int i = 1; i <= 2'000'000; ++i) out << "line " << i << pad << '\n';
         },
         "big.log",
         [this](const Panel& p) {
             // The list stops at 100000 messages and keeps the end of the file, as the last line
             // shows.
             ASSERT_EQ(p.fileMessages.Count(), 100000);
             EXPECT_EQ(p.fileMessages[p.fileMessages.Count() - 1].message, "line 2000000" + std::string(90, '.'));
             EXPECT_EQ(StatusText().rfind("Replaying 100000 of ", 0), 0u) << StatusText();
         }},
        {"one 10 MB line",
         [](const fs::path& f) { std::ofstream(f / "long.log", std::ios::binary) << std::string(10 << 20, 'x') << "\nend"; },
         "long.log",
         [](const Panel& p) {
             // Cutting the long line must not swallow the next one: "end" is still a message of
             // its own.
             ASSERT_EQ(p.fileMessages.Count(), 2);
             EXPECT_EQ(p.fileMessages[0].message, std::string(32 * 1024, 'x') + " (log trimmed)");
         }},
        {"invalid UTF-8 and control bytes",
         [](const fs::path& f) {
             // The lengths are given because a string built from the bare literal would end at the
             // zero byte in the second part.
             std::ofstream(f / "bytes.log", std::ios::binary) << std::string("bad \xC3\x28 \xFF ok\n", 12)
                                                              << std::string("nul \0 esc \x1B[2J", 14);
         },
         "bytes.log",
         [this](const Panel& p) {
             ASSERT_EQ(p.fileMessages.Count(), 2);
             // C3 starts a two-byte sequence, but 28 cannot continue it. C3 alone becomes the
             // replacement character and the bracket is kept; FF is not valid anywhere and is
             // replaced as well.
             EXPECT_EQ(p.fileMessages[0].message, "bad \xEF\xBF\xBD( \xEF\xBF\xBD ok");
             world.StepFrame();
             const auto rows = Rows();
             ASSERT_EQ(rows.size(), 2u);
             // Control bytes are shown as readable escapes, so they take no effect in the row.
             EXPECT_EQ(rows[1], "nul \\x00 esc \\x1B[2J");
         }},
        {"a directory named x.log",
         [](const fs::path& f) { fs::create_directories(f / "x.log"); }, "x.log",
         [this](const Panel& p) {
             EXPECT_TRUE(log.Contains("File not found: " + (Persistent() / "x.log").string()));
             EXPECT_TRUE(p.LiveFeed());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(folder);
        // Opened by path and not by a button, since the files were made after the overlay was
        // shown and are not in its list.
        if (c.open != nullptr) Console()->OpenFile((folder / c.open).string());
        c.check(*Console());
        // Leaves the replay before the files go, so that the next case starts from the live feed
        // again. remove_all is needed because one entry is a directory.
        Console()->StartLiveFeed();
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".log") fs::remove_all(entry.path());
    }

    // Listing: a link to a file outside is left out, so are folders; 300 files give 200 buttons and the exact count.
    Write(outside / "secret.log", "secret\n");
    fs::create_symlink(outside / "secret.log", folder / "link.log");
    fs::create_directories(folder / "sub");
    // The files lie one level down, so the count of 300 also shows that subfolders are searched.
    for (int i = 0; i < 300; ++i) Write(folder / "sub" / ("r" + std::to_string(i) + ".log"), "x\n");
    Reshow();
    EXPECT_EQ(FindControl<Button>(LogFiles(), "link.log"), nullptr);
    int buttons = 0;
    // The foldout also holds the label with the count, so only children that are buttons are added
    // up.
    for (const auto& child : LogFiles().Children()) buttons += dynamic_cast<Button*>(child.get()) != nullptr;
    EXPECT_EQ(buttons, 200);
    EXPECT_EQ(TextOf(*LogFiles().Children().back()), "Found 300 *.log files in " + folder.string());
    EXPECT_FALSE(LogFiles().value());
}

}  // namespace
