// A dry soda tank through the runner: the tank's label on the screen list, a
// tap on the soda machine that opens its supply page, and a buy button that
// sends the tanker whose load the batch summary counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "game/core/save/AllSaveDatas.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"

namespace {

TEST(RunnerDrinkSupply, ATapOnTheDrySodaMachineOpensItsPageAndABuyButtonSendsTheTanker) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-drinks");
    TestSupport::MarkMissionsTutorialDone(folder);
    const std::string data = "--data-dir " + folder.string();
    int status = -1;
    // This short run leaves a saved game for the block below to edit; without one, FromJson would
    // have nothing to read.
    std::string out = TestSupport::RunRestaurant(data + " --seconds 3 --autoplay", status);
    ASSERT_EQ(status, 0) << out;
    {
        // The block lets go of the store before the next run opens the same file.
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        Game::AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
        // Index 7 is unlocked here as a machine and emptied on the next line as a supply; the
        // first screen must then show the soda tank at "00".
        state.foodMachineDatas.unlockedMachinesIndices = {0, 7};
        state.allFoodSupplies[7].currentStockLeftCount = 0;
        state.economyDatas.cash = 100000.0;
        store->SetString("GameSave", Engine::Json::ToJson(state));
        store->SetInt("SuppliesFTUEFinished", 1);
        ASSERT_TRUE(store->Flush());
    }

    const std::filesystem::path look = folder / "look.txt";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the run reads it.
    std::ofstream(look) << "wait 2\nscreen\nquit\n";
    out = TestSupport::RunRestaurant(data + " --script " + look.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("text DrinkTankSoda/Count \"00\""), std::string::npos) << out;
    std::smatch at;
    // The two groups catch the tap point, minus signs included, from a single printed line; the
    // part after "Soda" may hold no slash, which keeps out longer paths below it. The matches
    // point into out, so out must stay unchanged until the second script is written.
    ASSERT_TRUE(std::regex_search(out, at, std::regex(R"(world [^\n]*Soda[^\n/]* tap (-?\d+) (-?\d+))"))) << out;

    const std::filesystem::path script = folder / "buy.txt";
    std::ofstream(script) << "wait 2\n"
                             "tap " << at[1] << ' ' << at[2] << "\n"
                             "wait 0.5\n"
                             "screen\n"
                             "press SupplyPanelCanvas/SupplyPanel/Offer0/Buy\n"
                             "wait 20\n"
                             "screen\n"
                             "quit\n";
    out = TestSupport::RunRestaurant(data + " --script " + script.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("text SupplyPanelCanvas/SupplyPanel/Title \"Supplies left: 0\""), std::string::npos) << out;
    EXPECT_NE(out.find("pressed SupplyPanelCanvas/SupplyPanel/Offer0/Buy"), std::string::npos) << out;
    // The last screen: the tank refilled, less what the machine drew since.
    const std::size_t last = out.rfind("text DrinkTankSoda/Count \"");
    ASSERT_NE(last, std::string::npos) << out;
    // stoi stops at the closing quote, so a label of "07" reads as 7.
    const int left = std::stoi(out.substr(last + std::string("text DrinkTankSoda/Count \"").size()));
    EXPECT_GT(left, 0) << out;
    // A load of 20 on an empty tank must have lost at least one unit to the machine: 17 passes, an
    // untouched 20 does not.
    EXPECT_LT(left, 20) << out;

    // A fresh one-second run prints the count, so the delivery must have been kept in the save.
    out = TestSupport::RunRestaurant(data + " --seconds 1", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("supplies: delivered 20"), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
