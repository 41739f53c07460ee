// The tester console in the real restaurant through the runner: it holds the
// start-up's log, lists its newest rows, filters by the text-match panel and a
// typed custom text, and records to a log file that the next show lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"

namespace {

constexpr const char* kConsoleGesture = "drag 100 1800 980 1800 980 120 1\n";

// The console rows a screen lists, with their numbers.
std::vector<std::pair<int, std::string>> ConsoleRows(const std::string& screen) {
    std::vector<std::pair<int, std::string>> rows;
    const std::regex row("row TesterGUI/OutputPanel/row (\\d+) \"(.*)\" at ");
    for (std::sregex_iterator it(screen.begin(), screen.end(), row), end; it != end; ++it)
        rows.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    return rows;
}

TEST(TesterConsoleRunnerTest, TheConsoleFiltersByTextMatchAndRecordsAFileTheNextShowLists) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-console");
    const std::string panel = "TesterGUI/ToolbarPanel/Console";
    const std::string match = panel + "/Text match";
    std::string script = std::string(kConsoleGesture) + "wait 0.1\nscreen\n";
    script += "press " + panel + "\npress " + match + "\npress " + match + "/Enabled\n";
    for (const char* option : {"OrvexSelector", "Advertisements", "CrossPromotion", "Engine"})
        script += "press " + match + "/" + option + "\n";
    script += "press no such error\nwait 0.2\nscreen\n";
    script += "press " + match + "/Custom:\ntype initialization finished\nwait 0.2\nscreen\n";
    script += "press TesterGUI/ToolbarPanel/Console Log Files\n"
              "press TesterGUI/ToolbarPanel/Console Log Files/Save current and record\nwait 0.2\n"
              "press TesterGUI/CloseButton\n" + std::string(kConsoleGesture) + "wait 0.1\nscreen\nquit\n";
    const std::filesystem::path scriptFile = folder / "console.txt";
    std::ofstream(scriptFile) << script;
    int status = -1;
    const std::string out = TestSupport::RunRestaurant(
        "--seed 1 --data-dir " + (folder / "data").string() + " --script " + scriptFile.string(), status);
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> screens = TestSupport::ScreenOutputs(out);
    ASSERT_EQ(screens.size(), 4u) << out;

    // Opened: the newest rows, in order and in view.
    const auto opened = ConsoleRows(screens[0]);
    ASSERT_GT(opened.size(), 3u) << screens[0];
    for (std::size_t i = 1; i < opened.size(); ++i) EXPECT_EQ(opened[i].first, opened[i - 1].first + 1);
    EXPECT_EQ(screens[0].find("out of view\n  row"), std::string::npos) << "the newest rows show\n" << screens[0];

    // Text match with only "error": every row holds it.
    const auto errors = ConsoleRows(screens[1]);
    ASSERT_FALSE(errors.empty()) << screens[1];
    for (const auto& [number, text] : errors) EXPECT_NE(text.find("error"), std::string::npos) << text;
    EXPECT_NE(screens[1].find("Filtered "), std::string::npos) << screens[1];

    // A typed custom text joins the filter: the start-up's line is there.
    const auto typed = ConsoleRows(screens[2]);
    bool startUp = false;
    for (const auto& [number, text] : typed) startUp |= text == "'Core' initialization finished with success.";
    EXPECT_TRUE(startUp) << screens[2];
    EXPECT_NE(screens[2].find("(error, initialization finished)"), std::string::npos) << screens[2];

    // The recording is in the persistent folder and listed at the next show.
    const std::regex name("Log \\d\\d-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.log");
    std::filesystem::path recorded;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data" / "persistent"))
        if (std::regex_match(entry.path().filename().string(), name)) recorded = entry.path();
    ASSERT_FALSE(recorded.empty()) << out;
    EXPECT_NE(screens[3].find("button TesterGUI/ToolbarPanel/Console Log Files/Log files/" + recorded.filename().string()),
              std::string::npos)
        << screens[3];
    std::ifstream in(recorded);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "'Core' initialization finished with success."), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Started writing log"), lines.end());
    EXPECT_EQ(lines.back(), "Log closed normally") << "the quit closes it";
}

}  // namespace
