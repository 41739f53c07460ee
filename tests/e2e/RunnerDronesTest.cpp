/*
 * Takes drone deliveries through whole runs of the restaurant, once by a script that presses the
 * order cards and once by autoplay. The fixture makes a save with a first short run, EditSave
 * changes it between runs, and the next run on the same folder loads the result. The checks read
 * the runner's printed text, and after the autoplay also the analytics log and the save it left
 * behind.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"

namespace {

// Both runs of a test share this start time, so the edited save is loaded at the same game clock
// on any day.
constexpr const char* DronesStart = "--seed 11 --start-time 2026-12-27T09:00:00.0000000+00:00";

class RunnerDrones : public ::testing::Test {
protected:
    // This run has to come before any EditSave, which needs a stored "GameSave" to parse. The
    // folder itself exists already, as its initializer runs when the fixture is built.
    void SetUp() override {
        TestSupport::MarkMissionsTutorialDone(folder);
        int status = -1;
        const std::string out = TestSupport::RunRestaurant(Args("--seconds 1"), status);
        ASSERT_EQ(status, 0) << out;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Args(const std::string& more) const {
        return "--data-dir " + folder.string() + " " + DronesStart + " " + more;
    }
    template <class Change>
    void EditSave(Change change) {
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        nlohmann::json save = nlohmann::json::parse(store->GetString("GameSave"));
        // The callback changes the parsed save in place; nothing reaches the store until it
        // returns, so a callback that throws leaves the old save as it was.
        change(save);
        store->SetString("GameSave", save.dump());
        store->DeleteKey("AppCloseTime");  // no welcome-back panel in the way
        store->SetInt("DroneDeliveryFTUEFinished", 1);  // its tutorial seen
        // The next run reads the file, so an edit that did not reach it would test the wrong save;
        // a failed flush is reported here.
        ASSERT_TRUE(store->Flush());
    }
    std::string Script(const std::string& text) {
        const auto file = folder / "drones.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    // Finds the text before the first '%' in the output and scans the two numbers from there. They
    // come back packed in one int: 12 completed and 9 claimed give 12009. A missing line, or one
    // with fewer than two numbers, gives -1. The format needs a '%' and exactly two %d, and
    // claimed must stay below 1000 to be unpacked again.
    static int Count(const std::string& out, const char* format) {
        const std::string head(format, std::string(format).find('%'));
        const auto at = out.find(head);
        if (at == std::string::npos) return -1;
        int completed = -1;
        int claimed = -1;
        if (std::sscanf(out.c_str() + at, format, &completed, &claimed) != 2) return -1;
        return completed * 1000 + claimed;
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-drones");
};

TEST_F(RunnerDrones, TheScreenShowsTheDroneTabWhosePressesAcceptAndClaim) {
    EditSave([](nlohmann::json& save) {
        // A packing worker and a drone are given from the start, so the script has nothing to buy
        // before orders can come.
        save["packingAreaDatas"]["dronePackingWorkersHiredCount"] = 1;
        save["droneDatas"]["numberOfDroneHired"] = 1;
        save["economyDatas"]["cash"] = 100.0;
        // This order is already complete, so its card can be claimed while the newly accepted one
        // is still in delivery.
        save["droneDeliveryOrder"]["completedCharacterOrders"] = nlohmann::json::array(
            {{{"orders", {{"orderID", "1:2:3"}, {"foodOrders", {{{"foodType", 0}, {"foodCount", 2}}}}}},
              {"characterBGIconIndex", 0}, {"characterIconIndex", 1}, {"cashRewardWhenCompleted", 50.0},
              {"vipCharacter", false}}});
    });
    const std::string cards = "OrdersPanelCanvas/OrdersPanel/DronePage/Cards/";
    const std::string script = Script(
        "wait 3\n"
        "screen\n"
        "press HUD/DroneOrderPopUp\n"
        "wait 0.5\n"
        "screen\n"
        "press " + cards + "DroneNewOrderCard(Clone)/Accept\n"
        "wait 0.5\n"
        "screen\n"
        "press " + cards + "DroneCompletedCard(Clone)/Claim\n"
        "wait 0.5\n"
        "wallet\n"
        "screen\n");
    int status = -1;
    const std::string out = TestSupport::RunRestaurant(Args("--script " + script), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("button HUD/DroneOrderPopUp \"DRONE ORDER!\" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("text " + cards + "DroneNewOrderCard(Clone)/Title \"NEW ORDER\""), std::string::npos) << out;
    EXPECT_NE(out.find("button " + cards + "DroneNewOrderCard(Clone)/Accept \"ACCEPT\" interactable"), std::string::npos) << out;
    // The drone card's label is the bare reward with a trailing blank, without the plus sign that
    // the drive-thru card shows.
    EXPECT_NE(out.find("button " + cards + "DroneCompletedCard(Clone)/Claim \"50 \" interactable"), std::string::npos) << out;
    EXPECT_NE(out.find("pressed " + cards + "DroneNewOrderCard(Clone)/Accept"), std::string::npos) << out;
    EXPECT_NE(out.find("text " + cards + "DroneInDeliveryCard(Clone)/Title \"IN DELIVERY\""), std::string::npos) << out;
    EXPECT_NE(out.find("pressed " + cards + "DroneCompletedCard(Clone)/Claim"), std::string::npos) << out;
    // The reward of 50 must land on the saved 100 exactly once.
    EXPECT_NE(out.find("cash 150"), std::string::npos) << out;
    // Looks from the last screen onwards only, because the card was rightly listed before the
    // claim.
    EXPECT_EQ(out.find("DroneCompletedCard(Clone)", out.rfind("> screen")), std::string::npos) << out;
}

TEST_F(RunnerDrones, TheAutoplayHiresADroneInTheOpenAreaAcceptsAndClaims) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "minutes of simulated play are for the plain suite";
#endif
    // Cash for a first drone; the drive-thru and the drone area are open
    // already (the area's purchase is its tutorial's, under the hand).
    EditSave([](nlohmann::json& save) {
        save["economyDatas"]["cash"] = 6000.0;
        save["packingAreaDatas"]["driveThruPackingWorkersHiredCount"] = 1;
        save["packingAreaDatas"]["dronePackingWorkersHiredCount"] = 1;
    });
    int status = -1;
    // Rewarded videos are switched on for this run because the VIP offer checked below is taken
    // through one.
    const std::string out = TestSupport::RunRestaurant(Args("--autoplay --seed 1 --ads reward --seconds 300"), status);
    ASSERT_EQ(status, 0) << out;
    const int counts = Count(out, "drones: completed %d, claimed %d");
    // The -1 of a missing line must be caught before unpacking, which would turn it into 0
    // completed and -1 claimed.
    ASSERT_GE(counts, 0) << out;
    const int completed = counts / 1000;
    const int claimed = counts % 1000;
    EXPECT_GE(completed, 1) << out;
    EXPECT_GE(claimed, 1) << out;
    EXPECT_LE(claimed, completed) << out;
    // With rewarded videos the autoplay takes the VIP offer through its video.
    std::ifstream events(folder / "persistent" / "analytics" / "game_analytics.jsonl");
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("rv:drone_delivery_vip_customer"), std::string::npos);
    auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
    const nlohmann::json save = nlohmann::json::parse(store->GetString("GameSave"));
    // The edit above set no drone count, so the number is read from the save after the run to see
    // that the hire was kept.
    EXPECT_GE(save["droneDatas"]["numberOfDroneHired"].get<int>(), 1);
}

}  // namespace
