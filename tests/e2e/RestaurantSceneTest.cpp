/*
 * Checks that a game survives being closed and opened again, at two levels. One test launches the
 * scene in this process, changes the wallet, drops the world and launches again on the same store.
 * The other goes through the restaurant runner's command line and looks at its exit status, its
 * output and the store it leaves. Both mark the onboarding as done first, so the wallet on screen
 * has known amounts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// One device store shared by successive launches.
class RestaurantSceneTest : public ::testing::Test {
protected:
    // The store and the onboarding mark must be in place before the scene loads. The frame stepped
    // at the end lets callers read the managers and the screen at once.
    std::unique_ptr<Engine::Testing::TestWorld> Launch() {
        auto world = std::make_unique<Engine::Testing::TestWorld>();
        world->SetPrefs(Engine::Prefs::OpenFile(store));
        TestSupport::MarkOnboardingDone(world->prefs());
        Game::RestaurantScene::Register(*world);
        world->LoadScene(Game::RestaurantScene::BuildIndex);
        world->StepFrame();
        return world;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-e2e");
    std::filesystem::path store = folder / "prefs.db";
};

TEST_F(RestaurantSceneTest, NewGameShowsTheStartingWalletAndAPlayedGameReloadsUnchanged) {
    {
        auto world = Launch();
        ASSERT_NE(Game::EconomyManager::Instance(), nullptr);
        auto* gems = Engine::ScreenDump::Find(*world, "HUD/Gems");
        ASSERT_NE(gems, nullptr);
        EXPECT_NE(Engine::ScreenDump::Text(*world).find("HUD/Gems \"15 \""), std::string::npos)
            << Engine::ScreenDump::Text(*world);

        // A new game holds the onboarding's reward: 200 cash and 10 + 5 gems.
        Game::EconomyManager::Instance()->IncreaseCash(1234567.5 - 200.0);
        // The wallet already holds 15 gems, so this brings it to 2147483653, more than a signed
        // 32-bit number can hold; a narrower type anywhere in saving or loading would show.
        Game::EconomyManager::Instance()->IncreaseGems((std::int64_t{1} << 31) + 5 - 15);
        world->Advance(11.0f);  // the throttled save has run
    }
    // The first world ended with its block and took its manager along, so the values read below
    // must come from the store.
    EXPECT_EQ(Game::SaveDatasManager::Instance(), nullptr);
    auto world = Launch();
    // The half is exact in binary, so plain equality is fair here.
    EXPECT_EQ(Game::EconomyManager::Instance()->CashCount(), 1234567.5);
    EXPECT_EQ(Game::EconomyManager::Instance()->GemsCount(), (std::int64_t{1} << 31) + 5);
    EXPECT_NE(Engine::ScreenDump::Text(*world).find("HUD/Cash \"1.23 M\""), std::string::npos)
        << Engine::ScreenDump::Text(*world);
}

using TestSupport::RunRestaurant;

TEST_F(RestaurantSceneTest, RunnerPlaysSavesAndReportsBadArguments) {
    TestSupport::MarkOnboardingDone(folder);
    int status = -1;
    std::string out = RunRestaurant("--data-dir " + folder.string() + " --seconds 2 --dump-screen", status);
    EXPECT_EQ(status, 0) << out;
    // Two seconds at 60 frames each make the 120.
    EXPECT_NE(out.find("played 2.00 s in 120 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("text HUD/Gems \"15 \""), std::string::npos) << out;
    auto stored = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
    EXPECT_TRUE(stored->HasKey("GameSave"));
    EXPECT_TRUE(stored->HasKey("AppCloseTime"));

    // A store that cannot be read is kept aside and the game starts anew.
    stored.reset();
    // The suffixed files are SQLite's log and shared memory; they go too, so that the garbage
    // written next is all the runner finds.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(folder / "persistent" / (std::string("prefs.db") + suffix));
    {
        std::FILE* garbage = std::fopen((folder / "persistent" / "prefs.db").c_str(), "wb");
        ASSERT_NE(garbage, nullptr);
        std::fputs("this is not a preference store, just some bytes that happen to sit here", garbage);
        std::fclose(garbage);
    }
    out = RunRestaurant("--data-dir " + folder.string() + " --seconds 1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("moved it aside"), std::string::npos) << out;
    EXPECT_TRUE(Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db")->HasKey("GameSave"));

    // Each entry is bad in its own way: 1e39 is a number but beyond a float's range of about
    // 3.4e38, nan is neither too small nor too large, and the data folder option lacks its value.
    for (const char* bad : {"--seconds -1", "--seconds 1e39", "--seconds nan", "--fps 0", "--data-dir", "--nope"}) {
        out = RunRestaurant(bad, status);
        EXPECT_NE(status, 0) << bad;
        EXPECT_NE(out.find("usage: restaurant"), std::string::npos) << bad << ": " << out;
    }
}

}  // namespace
