// A person at the runner's prompt on the real restaurant: the view follows a
// drag and the delivery area signs can be found on the screen list and bought
// with a tap at the point it gives; the machines and their signs show on it
// the marks a player goes by.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RunnerSession.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace {

constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

class RestaurantControlsTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::Testing::TestWorld> Launch() {
        auto world = std::make_unique<Engine::Testing::TestWorld>();
        world->SetPrefs(Engine::Prefs::OpenFile(folder / "prefs.db"));
        TestSupport::MarkOnboardingDone(world->prefs());
        Game::RestaurantScene::Register(*world);
        world->LoadScene(Game::RestaurantScene::BuildIndex);
        world->StepFrame();
        return world;
    }
    // What the runner answers to one command line.
    std::string Run(Engine::World& world, const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, Frame, autoplay, out);
        session.Execute(line);
        return out.str();
    }
    // "world PATH tap X Y" lines of `screen`, by path.
    std::map<std::string, std::string> WorldPoints(Engine::World& world) {
        std::map<std::string, std::string> points;
        std::istringstream lines(Run(world, "screen"));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("world ", 0) != 0) continue;
            const auto tap = line.find(" tap ");
            points[line.substr(6, tap - 6)] = line.substr(tap + 1);
        }
        return points;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-controls");
    App::AutoPlayer autoplay{false};
};

TEST_F(RestaurantControlsTest, OnANewAndAReturningGameADragMovesTheViewAndAnAreaSignIsBoughtByATap) {
    // The new game buys the drive-thru area; the returning one finds that
    // sign gone and buys the drone area.
    struct Launched {
        const char* what;
        const char* sign;
        const char* bought;
        std::int32_t area;
    };
    const Launched launches[] = {
        {"new game", "PackingArea/DriveThruPackingAreaUnlock", nullptr, 0},
        {"returning game", "PackingArea/DronePackingAreaUnlock", "PackingArea/DriveThruPackingAreaUnlock", 1},
    };
    for (const Launched& launch : launches) {
        SCOPED_TRACE(launch.what);
        auto world = Launch();
        const auto before = WorldPoints(*world);
        ASSERT_TRUE(before.count(launch.sign)) << Run(*world, "screen");
        if (launch.bought) {
            EXPECT_FALSE(before.count(launch.bought)) << "bought on the first launch";
        }

        EXPECT_NE(Run(*world, "drag 540 960 200 700 0.5").find("dragged"), std::string::npos);
        world->Advance(0.5f);  // the camera is still again: taps count
        const auto after = WorldPoints(*world);
        int moved = 0;
        for (const auto& [path, point] : after)
            if (before.count(path) && before.at(path) != point) ++moved;
        EXPECT_GT(moved, 0) << "no world point moved with the drag";

        ASSERT_TRUE(after.count(launch.sign)) << Run(*world, "screen");
        Game::EconomyManager& wallet = *Game::EconomyManager::Instance();
        wallet.IncreaseCash(5000.0);
        const double cash = wallet.CashCount();
        double cost = -1.0;  // the scene's price of the area
        for (const Game::PackageAreaBuyButton* sign : world->FindObjectsOfType<Game::PackageAreaBuyButton>(true))
            if (sign->thisAreaIndex == launch.area) cost = sign->costOfThisPackingArea;
        const Game::PackingAreaDatas& hired = Game::SaveDatasManager::Instance()->allSaveDatas.packingAreaDatas;
        const std::int32_t unlocked = hired.driveThruPackingWorkersHiredCount + hired.dronePackingWorkersHiredCount;
        EXPECT_NE(Run(*world, after.at(launch.sign)).find("tapped"), std::string::npos);
        EXPECT_EQ(hired.driveThruPackingWorkersHiredCount + hired.dronePackingWorkersHiredCount, unlocked + 1);
        EXPECT_EQ(wallet.CashCount(), cash - cost);
        EXPECT_FALSE(WorldPoints(*world).count(launch.sign));
        world->Advance(11.0f);  // the throttled save has run
    }
}

// The sign's label is drawn on a world canvas, so it is on the screen list.
TEST_F(RestaurantControlsTest, TheAreaSignsLabelsAreOnTheScreen) {
    auto world = Launch();
    const std::string screen = Run(*world, "screen");
    EXPECT_NE(screen.find("text DriveThruUnlockLabel/UnlockCountText \"Unlocks at"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("text DroneUnlockLabel/UnlockCountText \"Unlocks at"), std::string::npos)
        << screen;
}

// The marks follow what is drawn: the orders badge comes with demand, the
// green face goes with a press, and a sign's buy button is lit only once
// the cash and the orders it waits for are there.
TEST_F(RestaurantControlsTest, TheMachinesAndTheirSignsShowTheirMarksOnTheScreen) {
    const std::int32_t ordered = Game::OrderAndPayMachineManager::totalCustomerOrdered;
    auto world = Launch();
    auto shows = [](const std::map<std::string, std::string>& points, const std::string& target, const std::string& mark) {
        const auto found = points.find(target);
        return found != points.end() && found->second.find(" shows ") != std::string::npos &&
               (found->second + " ").find(" " + mark + " ") != std::string::npos;
    };
    auto points = WorldPoints(*world);
    ASSERT_TRUE(points.count("MachineBurger/Button")) << Run(*world, "screen");
    EXPECT_TRUE(shows(points, "MachineBurger/Button", "GreenFace")) << points["MachineBurger/Button"];
    EXPECT_FALSE(shows(points, "Kitchen/MachineBurger", "OrdersBadge")) << "no order yet";
    const std::string press = points.at("MachineBurger/Button");
    EXPECT_NE(Run(*world, press.substr(0, press.find(" shows "))).find("tapped"), std::string::npos);
    world->StepFrame();
    points = WorldPoints(*world);
    ASSERT_TRUE(points.count("MachineBurger/Button")) << Run(*world, "screen");
    EXPECT_FALSE(shows(points, "MachineBurger/Button", "GreenFace")) << "red while it produces";

    for (int frame = 0; frame < 60 * 120 && !shows(points, "Kitchen/MachineBurger", "OrdersBadge"); ++frame) {
        world->StepFrame();
        if (frame % 30 == 0) points = WorldPoints(*world);
    }
    EXPECT_TRUE(shows(points, "Kitchen/MachineBurger", "OrdersBadge")) << "an order within two minutes";

    points = WorldPoints(*world);
    ASSERT_TRUE(points.count("Kitchen/UnlockSignFries")) << Run(*world, "screen");
    EXPECT_FALSE(shows(points, "Kitchen/UnlockSignFries", "BuyReady")) << points["Kitchen/UnlockSignFries"];
    Game::EconomyManager::Instance()->IncreaseCash(1e9);
    EXPECT_FALSE(shows(WorldPoints(*world), "Kitchen/UnlockSignFries", "BuyReady")) << "its orders are still to come";
    Game::OrderAndPayMachineManager::totalCustomerOrdered = 1000000;
    Game::EconomyManager::Instance()->IncreaseCash(1.0);  // the sign looks again
    EXPECT_TRUE(shows(WorldPoints(*world), "Kitchen/UnlockSignFries", "BuyReady")) << Run(*world, "screen");
    Game::OrderAndPayMachineManager::totalCustomerOrdered = ordered;
}

}  // namespace
