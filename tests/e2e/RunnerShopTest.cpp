// The shop through the runner on a new game: its HUD button opens the four
// tiles, the free cash tile pays once and counts down, and a video tile
// without a ready video shows the notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// Plays one script in a single run and then searches the whole printed output. The checks rest on
// texts that differ between the steps, not on where in the output they stand.
TEST(RunnerShop, TheFreeCashTilePaysOnceAndAVideoTileWithoutVideoShowsTheNotice) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-shop");
    TestSupport::MarkOnboardingDone(folder);
    const std::filesystem::path script = folder / "shop.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the runner opens it. Wallet and screen are asked on both sides of the claim to show
    // the state before and after it.
    std::ofstream(script) << "press ConsentDialog/AcceptAll\n"
                             "wait 2\n"
                             "press HUD/Shop\n"
                             "wait 0.5\n"
                             "screen\n"
                             "wallet\n"
                             "press HUD/ShopPanel/FreeCash/ClaimButton\n"
                             "wait 0.2\n"
                             "wallet\n"
                             "screen\n"
                             "press HUD/ShopPanel/FreeCashRV/ClaimButton\n"
                             "wait 0.1\n"
                             "screen\n"
                             "quit\n";
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --script " + script.string(), status);
    ASSERT_EQ(status, 0) << out;
    // The ids are matched up to ClaimButton, so a tile counts as listed whatever its label or
    // state.
    for (const char* tile : {"FreeCash", "FreeGems", "FreeCashRV", "FreeGemsRV"})
        EXPECT_NE(out.find(std::string("button HUD/ShopPanel/") + tile + "/ClaimButton"), std::string::npos) << tile;
    EXPECT_NE(out.find("button HUD/ShopPanel/FreeCash/ClaimButton \"FREE\" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("cash 200  gems 15"), std::string::npos) << out;
    // The claim adds 250 cash (200 + 250 = 450) and leaves the gems at 15.
    EXPECT_NE(out.find("cash 450  gems 15"), std::string::npos) << out;
    // The second screen comes 0.2 s after the claim, when a countdown of about twenty minutes
    // reads 19:59.
    EXPECT_NE(out.find("button HUD/ShopPanel/FreeCash/ClaimButton \"19:59\" disabled"), std::string::npos) << out;
    EXPECT_NE(out.find("text HUD/FloatingMessage \"AD Not Available!\""), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
