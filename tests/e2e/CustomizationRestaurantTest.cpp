// Floor customisation through the runner: the production panel's "Customize
// Area" button, a tile and the buy button, the wallet, and a second run that
// still shows the floor equipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"

namespace {

std::string RunCustomizeScript(const std::filesystem::path& folder, const std::string& lines, int& status) {
    const std::filesystem::path script = folder / "customize.txt";
    std::ofstream(script) << lines;
    return TestSupport::RunRestaurant("--data-dir " + folder.string() + " --script " + script.string(), status);
}

TEST(CustomizationRestaurant, AFloorBoughtInThePanelIsPaidAndStaysEquippedAcrossRuns) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-customize");
    TestSupport::MarkMissionsTutorialDone(folder);
    int status = -1;
    std::string out = RunCustomizeScript(folder, "wait 2\nscreen\nquit\n", status);
    ASSERT_EQ(status, 0) << out;
    std::smatch machine;
    ASSERT_TRUE(std::regex_search(out, machine, std::regex(R"(world Kitchen/MachineBurger tap (\d+) (\d+))"))) << out;
    const std::string openPanel = "wait 2\ntap " + machine[1].str() + " " + machine[2].str() +
                                  "\nwait 0.5\npress KitchenPanels/MachineUpgradePanel/CustomizeArea\nwait 0.5\n";

    out = RunCustomizeScript(folder,
                             openPanel + "screen\nwallet\npress HUD/CustomizePanel/FloorPage/Tile3\nwait 0.2\n"
                                         "press HUD/CustomizePanel/Buy\nwait 0.2\nwallet\nscreen\n"
                                         "press HUD/CustomizePanel/Close\nwait 0.5\nquit\n",
                             status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("pressed KitchenPanels/MachineUpgradePanel/CustomizeArea"), std::string::npos) << out;
    EXPECT_NE(out.find("text HUD/CustomizePanel/FloorPage/Tile3/Price/Cost \"10\""), std::string::npos) << out;
    EXPECT_NE(out.find("pressed HUD/CustomizePanel/Buy"), std::string::npos) << out;
    // The wallet before and after, matched line by line: a pattern spanning
    // the whole output recurses deeper than the stack under the sanitizers.
    std::vector<int> gems;
    std::istringstream lines(out);
    const std::regex wallet(R"(cash \S+\s+gems (\d+))");
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_search(line, m, wallet)) gems.push_back(std::stoi(m[1]));
    ASSERT_GE(gems.size(), 2u) << out;
    EXPECT_EQ(gems.front() - gems.back(), 10) << out;
    // Equipped: the tile shows no price any more.
    EXPECT_NE(out.find("button HUD/CustomizePanel/FloorPage/Tile3 interactable\n"), std::string::npos) << out;

    out = RunCustomizeScript(folder, openPanel + "screen\nquit\n", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("button HUD/CustomizePanel/FloorPage/Tile3 interactable\n"), std::string::npos) << out;
    EXPECT_NE(out.find("button HUD/CustomizePanel/FloorPage/Tile0 interactable\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("HUD/CustomizePanel/FloorPage/Tile3/Price"), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
