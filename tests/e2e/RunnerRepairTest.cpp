// The repair and the sleepers through the runner: the broken burger machine's
// bar on the screen list, a tap that opens its panel, a press of its cash
// repair, the autoplay's repair and the batch summary's repairs line; the
// sleeping-worker button that finds a sleeper whose tap wakes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RunnerSession.h"
#include "engine/core/GameObject.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/save/AllSaveDatas.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/MissionsTutorialDone.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// Turns the object's entry in a screen list into a command for the runner: "world
// Kitchen/MachineBurger tap 412 880" gives "tap 412 880". The first match counts, the search stays
// within one line, and the minus signs allow for points outside the picture. `object` goes into
// the pattern as it is, so characters special to a regex would act as such. An object that is not
// listed gives an empty string, which the callers check before using it.
std::string WorldTapOf(const std::string& out, const std::string& object) {
    std::smatch at;
    if (!std::regex_search(out, at, std::regex("world [^\\n]*" + object + " tap (-?\\d+) (-?\\d+)"))) return {};
    return "tap " + at[1].str() + " " + at[2].str();
}

TEST(RunnerRepair, ABrokenBurgerMachineIsRepairedForCashFromItsPanelAndByTheAutoplay) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-repair");
    TestSupport::MarkMissionsTutorialDone(folder);
    const std::string data = "--data-dir " + folder.string();
    int status = -1;
    // This short run is there to leave a save in the store; the block below reads that save,
    // changes two values and writes it back.
    std::string out = TestSupport::RunRestaurant(data + " --seconds 1 --autoplay", status);
    ASSERT_EQ(status, 0) << out;
    {
        // The braces end the use of the store before the next runner process opens the same file.
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        Game::AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
        // A reliability of 0 is what makes the machine broken at the next start. The cash is set
        // to a round 500 so that the price can be read from the wallet later.
        state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
        state.economyDatas.cash = 500.0;
        store->SetString("GameSave", Engine::Json::ToJson(state));
        // The runner is another process and sees what is on disk, so the change must be written
        // out before it starts.
        ASSERT_TRUE(store->Flush());
    }

    const std::filesystem::path look = folder / "look.txt";
    std::ofstream(look) << "wait 1\nscreen\nquit\n";
    // A first run just looks: it proves the bar is shown and yields the machine's tap point, which
    // the next script needs in its text. Both scripts wait one second before that point is used.
    out = TestSupport::RunRestaurant(data + " --script " + look.string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("image RepairBar/ErrorIcon"), std::string::npos) << out;
    const std::string tapMachine = WorldTapOf(out, "Kitchen/MachineBurger");
    ASSERT_FALSE(tapMachine.empty()) << out;

    const std::filesystem::path repair = folder / "repair.txt";
    // The first screen shows the open panel and the second the state one second after the payment.
    // The last wait of 30 s outlasts the 28 s then left on the bar, so the repair is over when the
    // run quits.
    std::ofstream(repair) << "wait 1\n" << tapMachine << "\n"
                          << "wait 0.5\n"
                             "screen\n"
                             "press RepairPanelCanvas/RepairPanel/RepairWithCashRow/RepairWithCash\n"
                             "wait 1\n"
                             "screen\n"
                             "wallet\n"
                             "wait 30\n"
                             "quit\n";
    out = TestSupport::RunRestaurant(data + " --script " + repair.string(), status);
    ASSERT_EQ(status, 0) << out;
    // The texts are searched in the whole output, not in a certain screen, so their order is not
    // checked. The cash repair costs 50: 500 - 50 leaves the 450 of the last entry.
    for (const char* text : {"text RepairPanelCanvas/RepairPanel/MachineBroken \"BURGER<br><color=red>BROKEN!</color>\"",
                             "text RepairPanelCanvas/RepairPanel/Progress/Timer \"29 Seconds\"",
                             "text RepairPanelCanvas/RepairPanel/Cost \"50 \"",
                             "pressed RepairPanelCanvas/RepairPanel/RepairWithCashRow/RepairWithCash",
                             "button RepairPanelCanvas/RepairPanel/RepairNowWithGemsRow/RepairNowWithGems",
                             "text RepairBar/Bar/Timer \"28\"", "cash 450 "})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;

    // Broken again: the autoplay sees to it within the run and counts it.
    {
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        Game::AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
        // Checked before the machine is broken again; a repair still under way would blur which
        // one the autoplay's run counts.
        EXPECT_FALSE(state.mechanicDatas.repairing) << "the repair ended in the last run";
        state.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue = 0.0;
        store->SetString("GameSave", Engine::Json::ToJson(state));
        ASSERT_TRUE(store->Flush());
    }
    out = TestSupport::RunRestaurant(data + " --seconds 40 --autoplay --seed 1", status);
    ASSERT_EQ(status, 0) << out;
    const std::size_t customers = out.find("customers: served");
    // The number is part of the search, so exactly one finished repair passes; how many workers
    // were woken is left open.
    const std::size_t repairs = out.find("repairs: finished 1, workers woken ");
    ASSERT_NE(repairs, std::string::npos) << out;
    // The customers line must come before the repairs line. Should it be absent, find gives npos,
    // the largest value, and this check fails too.
    EXPECT_LT(customers, repairs) << out;
    std::filesystem::remove_all(folder);
}

// At the prompt: the sleeping-worker button shows a sleeper, its press takes
// the camera there, and a tap at the sleeper's point wakes it.
TEST(RunnerSleep, TheButtonFindsTheSleeperAndATapAtItsPointWakesIt) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-sleep");
    // This test plays inside its own process instead of starting the runner, so it can put a
    // chosen worker to sleep and look at the objects directly. The store gets its entries before
    // the scene is loaded, so the scene starts with the onboarding behind it.
    Engine::Testing::TestWorld world;
    world.SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
    world.prefs().SetInt("SleepingWorkerFTUE", 1);
    TestSupport::MarkOnboardingDone(world.prefs());
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    world.Advance(1.0f);
    App::AutoPlayer autoplay{false};
    // Runs one prompt line and returns what that line alone printed. Session and stream are new
    // for each call; the game goes on between calls because `world` and `autoplay` are shared by
    // reference.
    const auto run = [&](const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, Engine::Testing::TestWorld::FrameSeconds, autoplay, out);
        session.Execute(line);
        return out.str();
    };
    Game::CharacterSleepManager* packer = nullptr;
    // The worker is found by its object name. The pointer belongs to the world and is used here as
    // long as the scene stays loaded.
    for (Game::CharacterSleepManager* sleep : world.FindObjectsOfType<Game::CharacterSleepManager>())
        if (sleep->name() == "DiningPacker1") packer = sleep;
    ASSERT_NE(packer, nullptr);
    EXPECT_EQ(run("screen").find("HUD/SleepingWorker"), std::string::npos) << "hidden while nobody sleeps";
    packer->ForceSleep();
    ASSERT_NE(run("screen").find("button HUD/SleepingWorker \"Zzz\" interactable"), std::string::npos);

    EXPECT_NE(run("press HUD/SleepingWorker").find("pressed HUD/SleepingWorker"), std::string::npos);
    // The press starts the camera's way to the sleeper, and the tap point depends on where the
    // camera is. The wait lets it arrive before the screen list is read.
    run("wait 0.6");
    const std::string screen = run("screen");
    EXPECT_NE(screen.find("camera size 13.00"), std::string::npos) << screen;
    const std::string tap = WorldTapOf(screen, "DiningPackingTable0/DiningPacker1");
    ASSERT_FALSE(tap.empty()) << screen;
    run(tap);
    EXPECT_FALSE(packer->sleeping);
    // The count is exact, so a tap that woke a second worker or was counted twice would fail here.
    EXPECT_EQ(Game::SleepingCharacterManager::Instance()->workersWoken, 1);
    EXPECT_EQ(run("screen").find("HUD/SleepingWorker"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
