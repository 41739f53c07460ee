/*
 * Plays the drive-thru through whole runs of the restaurant and reads the printed screen, the
 * batch summary and the analytics log. The fixture's first run writes a save; each test then
 * alters it with EditSave and starts another run on the same folder through Args. One test works
 * the order panel by script, the other leaves buying, accepting and claiming to the autoplay.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"

namespace {

// The setup run and the test's run start at the same fixed moment, so results do not hang on the
// machine's clock.
constexpr const char* DriveThruStart = "--seed 7 --start-time 2026-12-27T09:00:00.0000000+00:00";

// GoogleTest builds a new fixture for each test, so no save passes between tests, and TearDown
// removes the folder even after a failed ASSERT.
class RunnerDriveThru : public ::testing::Test {
protected:
    // The tutorial is marked done before the first launch, and one second of play is enough to
    // leave the "GameSave" that EditSave parses. A fatal failure here keeps the test body from
    // running.
    void SetUp() override {
        TestSupport::MarkMissionsTutorialDone(folder);
        int status = -1;
        const std::string out = TestSupport::RunRestaurant(Args("--seconds 1"), status);
        ASSERT_EQ(status, 0) << out;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Args(const std::string& more) const {
        return "--data-dir " + folder.string() + " " + DriveThruStart + " " + more;
    }
    // Changes the saved game between two runs.
    template <class Change>
    void EditSave(Change change) {
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        // Editing the parsed JSON carries the fields that the change does not touch back into the
        // save. Text that is not JSON makes parse throw, which fails the test.
        nlohmann::json save = nlohmann::json::parse(store->GetString("GameSave"));
        change(save);
        store->SetString("GameSave", save.dump());
        store->DeleteKey("AppCloseTime");  // no welcome-back panel in the way
        ASSERT_TRUE(store->Flush());
    }
    // The file name is fixed, so a second call in one test would overwrite the first script.
    std::string Script(const std::string& text) {
        const auto file = folder / "drive-thru.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-drive-thru");
};

TEST_F(RunnerDriveThru, TheScreenShowsTheOrderPanelWhosePressesAcceptAndClaim) {
    EditSave([](nlohmann::json& save) {
        save["packingAreaDatas"]["driveThruPackingWorkersHiredCount"] = 1;
        save["economyDatas"]["cash"] = 100.0;
        // One finished order is planted with a reward of 50, so Claim can be pressed without
        // waiting for a delivery to end.
        save["driveThruOrder"]["completedOrders"] = nlohmann::json::array(
            {{{"orders", {{"orderID", "1:2:3"}, {"foodOrders", {{{"foodType", 0}, {"foodCount", 2}}}}}},
              {"characterBGIconIndex", 0}, {"characterIconIndex", 0}, {"cashRewardWhenCompleted", 50.0},
              {"vipCharacter", false}}});
    });
    const std::string cards = "OrdersPanelCanvas/OrdersPanel/DriveThruPage/Cards/";
    // The screen is printed before and after each press, since a card changes its kind once
    // pressed: the accepted order moves to an InDeliveryCard, and the claimed one goes away.
    const std::string script = Script(
        "wait 8\n"
        "screen\n"
        "press HUD/DriveThruOrderPopUp\n"
        "wait 0.5\n"
        "screen\n"
        "press " + cards + "NewOrderCard(Clone)/Accept\n"
        "wait 0.5\n"
        "screen\n"
        "press " + cards + "CompletedCard(Clone)/Claim\n"
        "wait 0.5\n"
        "wallet\n"
        "screen\n");
    int status = -1;
    const std::string out = TestSupport::RunRestaurant(Args("--script " + script), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("button HUD/DriveThruOrderPopUp \"DRIVE-THRU ORDER!\" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("text " + cards + "NewOrderCard(Clone)/Title \"NEW ORDER\""), std::string::npos) << out;
    EXPECT_NE(out.find("button " + cards + "NewOrderCard(Clone)/Accept \"ACCEPT\" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("button " + cards + "CompletedCard(Clone)/Claim \"+50 \" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("pressed " + cards + "NewOrderCard(Clone)/Accept"), std::string::npos) << out;
    EXPECT_NE(out.find("text " + cards + "InDeliveryCard(Clone)/Title \"IN DELIVERY\""), std::string::npos) << out;
    EXPECT_NE(out.find("Delivery: 0/"), std::string::npos) << out;
    EXPECT_NE(out.find("pressed " + cards + "CompletedCard(Clone)/Claim"), std::string::npos) << out;
    // The 100 put in the save plus the reward of 50.
    EXPECT_NE(out.find("cash 150"), std::string::npos) << out;
    // Earlier screens do list the completed card, so the search starts at the echo of the last
    // "screen" command.
    EXPECT_EQ(out.find("CompletedCard(Clone)", out.rfind("> screen")), std::string::npos) << out;
}

TEST_F(RunnerDriveThru, TheAutoplayBuysTheDriveThruAcceptsItsOrdersAndClaimsThem) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "minutes of simulated play are for the plain suite";
#endif
    // Only cash is changed: the drive-thru itself is left for the autoplay to buy, which the
    // unlock event below confirms.
    EditSave([](nlohmann::json& save) { save["economyDatas"]["cash"] = 1600.0; });
    int status = -1;
    const std::string out = TestSupport::RunRestaurant(Args("--autoplay --seed 1 --seconds 240"), status);
    ASSERT_EQ(status, 0) << out;
    std::ifstream events(folder / "persistent" / "analytics" / "game_analytics.jsonl");
    std::stringstream text;
    text << events.rdbuf();
    EXPECT_NE(text.str().find("unlock_drivethru"), std::string::npos);
    const auto line = out.find("drive-thru: completed ");
    ASSERT_NE(line, std::string::npos) << out;
    int completed = 0;
    int claimed = 0;
    // Both numbers must be read, hence the 2; a summary cut short would otherwise leave a zero
    // that looks like a real count.
    ASSERT_EQ(std::sscanf(out.c_str() + line, "drive-thru: completed %d, claimed %d", &completed, &claimed), 2) << out;
    EXPECT_GE(completed, 1) << out;
    EXPECT_GE(claimed, 1) << out;
    // An order still waiting for its claim at the end makes claimed the smaller number, so
    // equality is not required.
    EXPECT_LE(claimed, completed) << out;
}

}  // namespace
