// Broken stores and broken "customers" sections: each fault is reported once
// and leaves only its own queue or kiosk out of play.
#include "engine/json/JsonText.h"
#include "engine/storage/FileUtility.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/scene/RestaurantScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "SourceDir.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

TEST(CustomersBadInputTest, ANegativeKioskUseCountInTheStoreReadsAsNothing) {
    Engine::Testing::TestWorld world;
    // The stored values have to be in place before the scene loads, because the manager's total is
    // checked after the first frame.
    world.prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
    world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    world.prefs().SetInt(OrderAndPayMachineManager::OrderMachineUsedKey, -5);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrame();
    auto* manager = OrderAndPayMachineManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, 0);

    // The next order counts from 0, not from the stored -5.
    SaveDatasManager::Instance()->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 1;
    manager->EnableUnlockedOrderMachines();
    // The returned progress time is the wait for one order; the extra 0.05 s below carries the
    // clock safely past its end.
    const float seconds = manager->allOrderAndPayMachines.front()->ActiveProgressBar();
    world.Advance(seconds + 0.05f);
    EXPECT_EQ(OrderAndPayMachineManager::totalCustomerOrdered, 1);
    // The new total is also written back: 0 plus one order stores 1, where counting on from -5
    // would store -4.
    EXPECT_EQ(world.prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey), 1);
}

// One row of the fault table. The text in what names the test and is also compared in the test
// body to pick the part expected to be missing, so it must match those literals exactly; an
// unmatched text would make the test expect every part to be present.
struct BrokenSection {
    const char* what;
    std::function<void(Engine::Json::Tree&)> breakIt;
    const char* reported;
};

// Gives each row its own data folder, holding an edited copy of the scene file and a link to the
// real resources, so the source data is never changed.
class CustomersSectionTest : public ::testing::TestWithParam<BrokenSection> {
protected:
    void SetUp() override {
        folder = Engine::Testing::MakeTemporaryFolder("customers-scene");
        const std::filesystem::path data = std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data";
        const auto text = Engine::FileUtility::ReadText(data / "scenes" / "restaurant.json");
        // A failed ASSERT in SetUp ends it and keeps the test body from running, so no row is
        // judged on a half-built folder.
        ASSERT_TRUE(text);
        Engine::Json::Tree tree;
        ASSERT_TRUE(Engine::Json::Parse(text.value, tree));
        // The row receives a reference into the tree, so its edit is part of what is dumped to the
        // temporary file below.
        GetParam().breakIt(tree["customers"]);
        std::filesystem::create_directories(folder / "scenes");
        ASSERT_TRUE(Engine::FileUtility::WriteText(folder / "scenes" / "restaurant.json", Engine::Json::Dump(tree)).Ok());
        std::filesystem::create_directory_symlink(data / "resources", folder / "resources");
    }
    // Removing the folder deletes the resources link itself, not the directory it points to.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(CustomersSectionTest, IsReportedOnceAndOnlyThatPartStaysOut) {
    const BrokenSection& broken = GetParam();
    // The capture starts before the world exists, so errors raised while loading are counted too.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    world.paths().SetDataPath(folder);
    world.prefs().SetInt(OrderAndPayMachineManager::OnBoardFTUEDoneKey, 1);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    // Several frames are stepped so that a fault reported again on each update would push the
    // counts below above one.
    world.StepFrames(3);

    // The first count takes in all errors about customers and the second only the expected one.
    // With both at 1, the fault caused no follow-up error.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Scene data, customers"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, broken.reported), 1u);

    const std::string what = broken.what;
    auto* queues = CustomerQueueManager::Instance();
    auto* kiosks = OrderAndPayMachineManager::Instance();
    auto* registry = GlobalVariablesContainer::Instance();
    ASSERT_NE(queues, nullptr);
    ASSERT_NE(kiosks, nullptr);
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(CustomerSpawner::Instance(), nullptr);
    EXPECT_TRUE(CustomerSpawner::Instance()->customerTemplate) << "the rest still builds";

    // Each comparison works both ways: a part must be missing in its own row and present in the
    // other four. With nine waiting places left, the whole list is still expected to be empty.
    EXPECT_EQ(queues->outsideQueueArrowSlots.empty(), what == "outside front");
    EXPECT_EQ(queues->seatQueueArrowSlots.empty(), what == "waiting places");
    EXPECT_EQ(registry->customerExitPoints.empty(), what == "exit points");
    EXPECT_EQ(static_cast<bool>(queues->drinkMachineQueues[1]), what != "drink front");
    EXPECT_TRUE(queues->drinkMachineQueues[0]);

    // A broken kiosk keeps its place in the manager's list, which stays at six, and is left out
    // only of the queue manager's list, which drops to five.
    ASSERT_EQ(kiosks->allOrderAndPayMachines.size(), 6u);
    const bool kioskOut = what == "kiosk front";
    EXPECT_EQ(kiosks->allOrderAndPayMachines[0]->queueArrowSlots.empty(), kioskOut);
    EXPECT_EQ(queues->orderAndPayMachines.size(), kioskOut ? 5u : 6u);
    for (const auto& kiosk : queues->orderAndPayMachines) {
        if (kioskOut) {
            EXPECT_NE(kiosk.Get(), kiosks->allOrderAndPayMachines[0].Get()) << "a broken kiosk takes no customers";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CustomersSectionTest,
    ::testing::Values(
        BrokenSection{"kiosk front", [](Engine::Json::Tree& c) { c["kiosks"]["machines"][0]["queue"][0]["finalOrderMachineSlot"] = false; },
                      "kiosk 0 needs its ordering place first"},
        BrokenSection{"outside front", [](Engine::Json::Tree& c) { c["queues"]["outsideQueueArrowSlots"][0]["finalOutsideSlot"] = false; },
                      "outside queue needs a front place"},
        BrokenSection{"drink front", [](Engine::Json::Tree& c) { c["queues"]["drinkMachineQueues"][1][0]["finalDrinkMachineSlot"] = false; },
                      "drink queue 1 needs a flagged front place"},
        BrokenSection{"waiting places",
                      [](Engine::Json::Tree& c) {
                          // Entries are removed from the end until nine remain, one below the
                          // minimum, so the front places are untouched and only the number is
                          // wrong.
                          auto& places = c["queues"]["seatQueueArrowSlots"];
                          while (places.size() > 9) places.erase(places.size() - 1);
                      },
                      "the waiting area needs at least ten places"},
        BrokenSection{"exit points", [](Engine::Json::Tree& c) { c["exitPoints"] = Engine::Json::Tree::array(); },
                      "exit points need the scene registry"}),
    [](const ::testing::TestParamInfo<BrokenSection>& info) {
        // Test names may not contain spaces, so "kiosk front" becomes "kiosk_front".
        std::string name = info.param.what;
        for (char& c : name) if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace Game
