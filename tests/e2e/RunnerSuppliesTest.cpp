// The supply chain through the runner: the stack's label and the panel's
// rows on the screen list, a press on a buy button that sends the truck, and
// the batch summary's supplies line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"

namespace {

// Takes the number from the first summary line that matches, so "supplies: delivered 40" gives 40.
// Without such a line it returns -1, which keeps a missing line apart from a delivery of 0.
long long Delivered(const std::string& out) {
    static const std::regex line(R"(supplies: delivered (\d+))");
    std::smatch m;
    return std::regex_search(out, m, line) ? std::stoll(m[1]) : -1;
}

// Three runs share one data folder: a short one for the starting count, a scripted one that buys,
// and a last one whose summary must still know the delivery.
TEST(RunnerSupplies, TheScreenListsTheStackAndTheOffersAndABuyButtonSendsTheTruck) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-supplies");
    TestSupport::MarkMissionsTutorialDone(folder);
    const std::string data = "--data-dir " + folder.string();
    int status = -1;
    std::string out = TestSupport::RunRestaurant(data + " --seconds 3 --autoplay", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Delivered(out), 0) << out;

    const std::filesystem::path script = folder / "supplies.txt";
    // The wait of 30 after the purchase gives the truck time to deliver before quit ends the run.
    // The screen 1 s after the press is the one that can show the cooldown timer.
    std::ofstream(script) << "wait 2\n"
                             "screen\n"
                             "press HUD/SafeArea/OnScreenButtons/SuppliesManagement\n"
                             "wait 0.5\n"
                             "screen\n"
                             "press SupplyPanelCanvas/SupplyPanel/Offer2/Buy\n"
                             "wait 1\n"
                             "screen\n"
                             "wait 30\n"
                             "quit\n";
    out = TestSupport::RunRestaurant(data + " --script " + script.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("text SupplyStackBurger/Count \"30\""), std::string::npos) << out;
    EXPECT_NE(out.find("text SupplyPanelCanvas/SupplyPanel/Title \"Supplies left: 30\""), std::string::npos) << out;
    // Offer2 sells 40 pieces, the same 40 that the last run must report as delivered.
    EXPECT_NE(out.find("text SupplyPanelCanvas/SupplyPanel/Offer2/Quantity \"40 BURGER\""), std::string::npos) << out;
    EXPECT_NE(out.find("text SupplyPanelCanvas/SupplyPanel/Offer0/PerPiece \"Per piece price: $2\""), std::string::npos)
        << out;
    EXPECT_NE(out.find("pressed SupplyPanelCanvas/SupplyPanel/Offer2/Buy"), std::string::npos) << out;
    EXPECT_NE(out.find("text SupplyPanelCanvas/SupplyPanel/Cooldown/TimerText"), std::string::npos) << out;

    // This run buys nothing, so the 40 in its summary comes from what the scripted run left in the
    // folder.
    out = TestSupport::RunRestaurant(data + " --seconds 1", status);
    ASSERT_EQ(status, 0) << out;
    const std::size_t customers = out.find("customers: served");
    const std::size_t supplies = out.find("supplies: delivered 40");
    ASSERT_NE(supplies, std::string::npos) << out;
    // If the customers line is missing, its position is npos, the largest size_t, so this
    // comparison fails as well. That is why the supplies position alone is asserted beforehand.
    EXPECT_LT(customers, supplies) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
