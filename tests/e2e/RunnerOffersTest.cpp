// The offers in a new game through the runner: a side button shows after the
// first 75 s and answers a press without a video; the kiosks' world offer
// opens its popup, whose gems buy the double kiosk speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

// Names below HUD/SideRvs/. The test builds both its press commands and its searches of the screen
// list from them, so they must match the button names exactly.
const std::vector<std::string> kOfferSideButtons = {"FreeCashOrGems", "TwoXProductionSpeed", "TwoxEarnings",
                                                    "NoMachineBreakRV", "GetCustomersRV"};

// Each name gets a data folder of its own under `folder`, so a second call with another name
// starts a new game. The script lies beside that folder as name.txt and is complete before the
// runner starts, because the temporary stream closes at the end of its statement. The tutorial is
// marked done before the run, as the runner reads its store from there.
std::string RunOffersScript(const std::filesystem::path& folder, const std::string& name, const std::string& lines,
                            int& status) {
    const std::filesystem::path script = folder / (name + ".txt");
    std::ofstream(script) << lines;
    TestSupport::MarkMissionsTutorialDone(folder / name);
    return TestSupport::RunRestaurant("--seed 1 --data-dir " + (folder / name).string() + " --script " + script.string(),
                                      status);
}

TEST(RunnerOffers, ASideButtonShowsAt80SecondsAndTheKioskOfferSellsForGems) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-offers");
    // Which offer comes up is not known when the script is written, so it presses all five names;
    // the screens before and after the presses tell which one was there and what it did.
    std::string script = "press ConsentDialog/AcceptAll\nwait 80\nscreen\n";
    for (const std::string& side : kOfferSideButtons) script += "press HUD/SideRvs/" + side + "\n";
    script += "screen\nquit\n";
    int status = -1;
    std::string out = RunOffersScript(folder, "side", script, status);
    ASSERT_EQ(status, 0) << out;
    std::vector<std::string> screens = TestSupport::ScreenOutputs(out);
    ASSERT_EQ(screens.size(), 2u) << out;

    std::vector<std::string> shown;
    // The space after the name ends the match, so a longer button name that begins the same way is
    // not taken for this one.
    for (const std::string& side : kOfferSideButtons)
        if (screens[0].find("button HUD/SideRvs/" + side + " ") != std::string::npos) shown.push_back(side);
    ASSERT_EQ(shown.size(), 1u) << screens[0];
    EXPECT_EQ(screens[1].find("button HUD/SideRvs/"), std::string::npos) << "the pressed button hides\n" << screens[1];
    // One offer answers by opening its own popup with a video button; the other four show the
    // floating message, as there is no video to play.
    if (shown[0] == "GetCustomersRV")
        EXPECT_NE(screens[1].find("button HUD/GetCustomersPopUp/VideoButton"), std::string::npos) << screens[1];
    else
        EXPECT_NE(screens[1].find("text HUD/FloatingMessage \"AD Not Available!\""), std::string::npos) << screens[1];

    // The same seed from a fresh folder plays the same first 80 s.
    static const std::regex sign(R"(world KioskSpeedRvWorldButtonHolder/KioskSpeedRvWorldButton tap (\d+) (\d+))");
    // The match keeps iterators into screens[0], not copies. Its numbers are therefore read for
    // the second script before `screens` is assigned again.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(screens[0], m, sign)) << "the kiosks' queue is full at 80 s\n" << screens[0];
    // The tap point comes from the first run, so seed, consent press and wait must stay the same
    // in both scripts. The half second after the purchase lets the popup fade before the second
    // screen is listed.
    out = RunOffersScript(folder, "kiosk",
                          "press ConsentDialog/AcceptAll\nwait 80\ntap " + m[1].str() + " " + m[2].str() +
                              "\nscreen\npress HUD/TwoxOrderMachineSpeedRv/GemsButton\nwait 0.5\nscreen\nwallet\nquit\n",
                          status);
    ASSERT_EQ(status, 0) << out;
    screens = TestSupport::ScreenOutputs(out);
    ASSERT_EQ(screens.size(), 2u) << out;
    EXPECT_NE(screens[0].find("button HUD/TwoxOrderMachineSpeedRv/GemsButton \"15\" interactable"), std::string::npos)
        << screens[0];
    EXPECT_NE(out.find("pressed HUD/TwoxOrderMachineSpeedRv/GemsButton"), std::string::npos) << out;
    EXPECT_EQ(screens[1].find("HUD/TwoxOrderMachineSpeedRv/"), std::string::npos) << "faded out\n" << screens[1];
    EXPECT_EQ(screens[1].find("KioskSpeedRvWorldButton tap"), std::string::npos) << "the boost runs\n" << screens[1];
    // The price on the button was 15, so a wallet of 0 shows that the purchase took all the gems
    // there were. The space after the 0 ends the number.
    EXPECT_NE(out.find("gems 0 "), std::string::npos) << out;
    const std::string analytics = TestSupport::ReadFile(folder / "kiosk" / "persistent" / "analytics" / "game_analytics.jsonl");
    EXPECT_NE(analytics.find("\"event\":\"gems:2x_selfordering_machine_speed\""), std::string::npos) << analytics;
    std::filesystem::remove_all(folder);
}

}  // namespace
