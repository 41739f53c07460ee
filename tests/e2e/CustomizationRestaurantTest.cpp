// Floor customisation through the runner: the production panel's "Customize
// Area" button, a tile and the buy button, the wallet, and a second run that
// still shows the floor equipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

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
    std::smatch gems;
    ASSERT_TRUE(std::regex_search(out, gems, std::regex(R"(cash \S+\s+gems (\d+)[^\n]*\n[\s\S]*cash \S+\s+gems (\d+))")))
        << out;
    EXPECT_EQ(std::stoi(gems[1]) - std::stoi(gems[2]), 10) << out;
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
