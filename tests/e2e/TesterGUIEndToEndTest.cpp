// A tester's session with the overlay in the runner, on the real restaurant
// with the packaged configuration: the corner gesture opens it, the "Time"
// panel speeds the game up (a burger batch pays sooner), and what was open
// carries over to the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "game/ftue/TutorialKeys.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/RunRestaurant.h"

namespace {

constexpr const char* kTesterGesture = "drag 100 1800 980 1800 980 120 1\n";

class TesterGUIEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A returning player: the onboarding and the missions tutorial are done.
        std::filesystem::create_directories(folder / "persistent");
        auto prefs = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        TestSupport::MarkOnboardingDone(*prefs);
        prefs->SetInt(Game::TutorialKeys::MissionFTUEDone, 1);
        ASSERT_TRUE(prefs->Flush());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Script(const std::string& lines) {
        const std::filesystem::path script = folder / ("script" + std::to_string(runs++) + ".txt");
        std::ofstream(script) << lines;
        int status = -1;
        std::string out =
            TestSupport::RunRestaurant("--seed 1 --data-dir " + folder.string() + " --script " + script.string(), status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }
    // The world tap of an object on the last screen listed.
    static std::string TapOf(const std::string& out, const std::string& object) {
        std::smatch at;
        if (!std::regex_search(out, at, std::regex("world " + object + " tap (-?\\d+) (-?\\d+)"))) return {};
        return "tap " + at[1].str() + " " + at[2].str();
    }
    // The "wallet" answers, in order.
    static std::vector<double> Wallets(const std::string& out) {
        std::vector<double> cash;
        const std::regex wallet("\ncash (-?[0-9.]+) ");
        for (std::sregex_iterator it(out.begin(), out.end(), wallet), end; it != end; ++it)
            cash.push_back(std::stod((*it)[1]));
        return cash;
    }
    static bool Shown(const std::string& out) { return out.find("document TesterGUI order 100") != std::string::npos; }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-tester-gui-e2e");
    int runs = 0;
};

TEST_F(TesterGUIEndToEndTest, ATestersSessionWithTheOverlayCarriesOverToTheNextRuns) {
    const std::string look = Script("screen\nquit\n");
    const std::string tapBurger = TapOf(look, "MachineBurger/Button");
    ASSERT_FALSE(tapBurger.empty()) << look;
    ASSERT_FALSE(Shown(look)) << look;

    std::string session = std::string(kTesterGesture) + "screen\n";
    // The console's and the FPS graph's steps join here.
    session +=
        "press TesterGUI/ToolbarPanel/Time\n"
        "press TesterGUI/ToolbarPanel/Time/Time Scale=2\n"
        "wait 10\n"
        "press TesterGUI/CloseButton\n"
        "wallet\n" +
        tapBurger +
        "\n"
        "wait 1.8\n"
        "wallet\n" +
        kTesterGesture + "quit\n";
    const std::string out = Script(session);
    EXPECT_TRUE(Shown(out)) << "the gesture opens the overlay\n" << out;
    EXPECT_NE(out.find("waited 10.00 s, game time 20.00 s\n"), std::string::npos) << out;
    // Closed, the scale stays: the batch of three (the button's press, then 3 s) pays within 1.8 s.
    EXPECT_NE(out.find("waited 1.80 s, game time 3.60 s\n"), std::string::npos) << out;
    const std::vector<double> cash = Wallets(out);
    ASSERT_EQ(cash.size(), 2u) << out;
    EXPECT_EQ(cash[1] - cash[0], 15.0) << out;

    // Left open at quit: the next run shows it with "Time" open, at scale 1.
    const std::string reopened = Script("screen\npress TesterGUI/CloseButton\nwait 1.8\nquit\n");
    EXPECT_TRUE(Shown(reopened)) << reopened;
    EXPECT_NE(reopened.find("foldout TesterGUI/ToolbarPanel/Time \"Time\" open"), std::string::npos) << reopened;
    EXPECT_NE(reopened.find("slider TesterGUI/ToolbarPanel/Time/Time Scale: \"Time Scale:\" value 1 [0, 2]"),
              std::string::npos)
        << reopened;
    EXPECT_NE(reopened.find("waited 1.80 s\n"), std::string::npos) << "no game time: scale 1\n" << reopened;

    // Closed and quit: no overlay next time.
    const std::string closed = Script("screen\nwait 1\nquit\n");
    EXPECT_FALSE(Shown(closed)) << closed;
    EXPECT_NE(closed.find("waited 1.00 s\n"), std::string::npos) << closed;
}

TEST_F(TesterGUIEndToEndTest, QuitConfirmedInTheCleanupPanelEndsTheRunAndSaves) {
    const std::string out = Script(std::string(kTesterGesture) +
                                   "press TesterGUI/ToolbarPanel/Cleanup\n"
                                   "press TesterGUI/ToolbarPanel/Cleanup/Quit\n"
                                   "press TesterGUI/ToolbarPanel/Cleanup/Quit/Confirm\n"
                                   "wallet\n");
    EXPECT_NE(out.find("pressed TesterGUI/ToolbarPanel/Cleanup/Quit/Confirm"), std::string::npos) << out;
    EXPECT_EQ(out.find("\ncash "), std::string::npos) << "nothing runs after the game quit\n" << out;
    EXPECT_NE(out.find("saved to "), std::string::npos) << out;
}

}  // namespace
