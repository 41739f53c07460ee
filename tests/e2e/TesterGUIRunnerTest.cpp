// The tester overlay in the real restaurant through the runner: the corner
// gesture opens it over the restaurant, its close button, the back key and
// the quit close it, and whether it was open is remembered across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"

namespace {

// Runs the restaurant with short command scripts and judges the tester overlay by the screens it
// prints and by the visibility value left in the prefs file. Script writes the commands to a file
// and starts a run on a named data folder; runs given the same name share their prefs, which is
// how one run can remember what the last one did. The tests read the prefs after a run has ended
// and stop at a failed status before they look at its screens.
constexpr const char* kGesture = "drag 100 1800 980 1800 980 120 1\n";

class TesterGUIRunnerTest : public ::testing::Test {
protected:
    // The counter keeps script files apart when a data name is used again: "remember0.txt", then
    // "remember1.txt". The data folder carries no number, so what was saved survives from one run
    // to the next.
    std::string Script(const std::string& data, const std::string& lines, int& status) {
        const std::filesystem::path script = folder / (data + std::to_string(runs++) + ".txt");
        // The unnamed stream closes at the end of the statement, so the commands are on disk
        // before the runner opens the file.
        std::ofstream(script) << lines;
        return TestSupport::RunRestaurant("--seed 1 --data-dir " + (folder / data).string() + " --script " + script.string(),
                                          status);
    }
    int StoredVisibility(const std::string& data) {
        auto prefs = Engine::Prefs::OpenFile(folder / data / "persistent" / "prefs.db");
        // Gives -1 when the key was not stored, which keeps "no value yet" apart from a stored 0
        // for closed and 1 for open.
        return prefs->HasKey("TesterGUIVisibilityKey") ? prefs->GetInt("TesterGUIVisibilityKey") : -1;
    }
    static bool Shown(const std::string& screen) { return screen.find("document TesterGUI order 100") != std::string::npos; }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-tester-gui");
    int runs = 0;
};

TEST_F(TesterGUIRunnerTest, TheCornerGestureOpensTheOverlayAndItsCloseButtonAndBackCloseIt) {
    int status = -1;
    // Asks for four screens: before the gesture, after it, after the close button, and after a
    // second gesture followed by the back key. The indexes below follow that order.
    const std::string out = Script("gesture", std::string("screen\n") + kGesture + "screen\npress TesterGUI/CloseButton\nscreen\n" +
                                                 kGesture + "back\nscreen\nquit\n",
                                   status);
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> screens = TestSupport::ScreenOutputs(out);
    // Must stop the test if it fails, as the lines below index up to the fourth screen.
    ASSERT_EQ(screens.size(), 4u) << out;
    EXPECT_FALSE(Shown(screens[0])) << screens[0];
    const std::string& open = screens[1];
    ASSERT_TRUE(Shown(open)) << open;
    EXPECT_NE(open.find("label TesterGUI/appHeader \"[Restaurant  com.restaurant.idle]  1.0.0\""), std::string::npos);
    EXPECT_NE(open.find("button TesterGUI/CloseButton \"X\""), std::string::npos);
    EXPECT_NE(open.find("slider TesterGUI/ConsolePosSlider \"Split\" value 34 [20, 80]"), std::string::npos);
    EXPECT_NE(open.find("slider TesterGUI/ScreenScaleSlider \"DPI\" value 160 [90, 300]"), std::string::npos);
    // One foldout per registered panel, in the order of their class names.
    std::vector<std::string> panels;
    // Captures up to the space and quote that open the title, so a name with spaces such as
    // "Console Log Files" comes out whole.
    const std::regex foldout("foldout TesterGUI/ToolbarPanel/([^\"]+) \"");
    for (std::sregex_iterator it(open.begin(), open.end(), foldout), end; it != end; ++it) panels.push_back((*it)[1]);
    // The order is by class name and not by the titles seen here, which is why "Advertisements
    // Orvex" comes after "FPS Counter". A new panel has to be added at its class's place.
    EXPECT_EQ(panels, (std::vector<std::string>{"Advertisements Tester", "Applovin MAX", "App Open Ads", "Console",
                                                "Console Log Files", "Cross-Promotion", "Facebook", "Firebase",
                                                "FPS Counter", "Advertisements Orvex", "User Journey"}))
        << open;
    EXPECT_FALSE(Shown(screens[2])) << "the close button\n" << screens[2];
    EXPECT_FALSE(Shown(screens[3])) << "the back key\n" << screens[3];
    EXPECT_EQ(StoredVisibility("gesture"), 0);
}

TEST_F(TesterGUIRunnerTest, WhetherItWasOpenAtQuitIsRememberedByTheNextRun) {
    int status = -1;
    std::string out = Script("remember", std::string(kGesture) + "quit\n", status);
    ASSERT_EQ(status, 0) << out;
    // Quitting with the overlay open leaves 1, while the close button or the back key leaves 0.
    EXPECT_EQ(StoredVisibility("remember"), 1) << "the quit closes it without forgetting";
    // The screen is printed before the press, so it shows what the boot restored without a
    // gesture. The press then stores the closed state that the third run checks.
    out = Script("remember", "screen\npress TesterGUI/CloseButton\nquit\n", status);
    ASSERT_EQ(status, 0) << out;
    std::vector<std::string> screens = TestSupport::ScreenOutputs(out);
    ASSERT_EQ(screens.size(), 1u) << out;
    EXPECT_TRUE(Shown(screens[0])) << "open after boot\n" << screens[0];
    out = Script("remember", "screen\nquit\n", status);
    ASSERT_EQ(status, 0) << out;
    screens = TestSupport::ScreenOutputs(out);
    ASSERT_EQ(screens.size(), 1u) << out;
    EXPECT_FALSE(Shown(screens[0])) << "closed last time\n" << screens[0];
}

TEST_F(TesterGUIRunnerTest, AutoplayClosesARememberedOverlayAndServesCustomers) {
    int status = -1;
    std::string out = Script("autoplay", std::string(kGesture) + "quit\n", status);
    ASSERT_EQ(status, 0) << out;
    // Makes sure the overlay really was left open; otherwise the 0 expected after the autoplay run
    // would prove nothing.
    ASSERT_EQ(StoredVisibility("autoplay"), 1);
    // Uses the data folder of the run above but no script, so closing the overlay is left to the
    // autoplay.
    out = TestSupport::RunRestaurant("--seed 1 --autoplay --seconds 600 --data-dir " + (folder / "autoplay").string(),
                                     status);
    ASSERT_EQ(status, 0) << out;
    // Quitting alone would have kept the 1, so a 0 shows that the overlay was closed during play.
    EXPECT_EQ(StoredVisibility("autoplay"), 0) << out;
    std::smatch served;
    ASSERT_TRUE(std::regex_search(out, served, std::regex("customers: served (\\d+)"))) << out;
    EXPECT_GT(std::stoi(served[1]), 10) << out;
}

}  // namespace
