// The real restaurant from a new game: the fries machine's sign sells it once
// the kiosks have taken its orders and the cash covers it, and the machine
// then runs on its own supplies; the runner reports machines and managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

TEST(ManagersUnlockRestaurant, TheFriesSignSellsAtItsOrdersAndTheMachineRunsOnItsSupplies) {
    Engine::Testing::TestWorld world;
    // What the autoplay writes for tutorials still to come.
    for (const char* key : {FTUEManager::MissionFTUEDone, TutorialKeys::MarketingFTUEFinished,
                            TutorialKeys::ResearchFTUEFinished, TutorialKeys::ManagersFTUEFinished})
        world.prefs().SetInt(key, 1);
    // The flags are written before the scene loads, so the scene's objects find them when they
    // start.
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrames(2);
    // The sequencer's start brings out the locked machines' signs.
    world.Advance(FTUEManager::StartWait);

    FoodProductionManager& machines = *FoodProductionManager::Instance();
    FoodProductionMachine& fries = *machines.Machine(FoodType::Fries);
    auto& sign = *fries.buyButtonOfThisMachine->GetComponent<FoodProductionMachineBuyButton>();
    ASSERT_TRUE(sign.gameObject().activeInHierarchy());
    // The sign's target has to come from the first entry of the sequencer's list; checking both
    // against 8 catches a change to either side.
    const std::int32_t target = FTUEManager::Instance()->machineUnlockftueTriggerByCustomers.at(0).targetCustomerCount;
    EXPECT_EQ(target, 8);
    EXPECT_EQ(sign.totalTargetCustomerForUnlock, target);

    EconomyManager& wallet = *EconomyManager::Instance();
    // 500 is the machine's exact price, as the empty wallet after the purchase shows. With the
    // cash in place from the start, only the order count can hold the sale back.
    wallet.SetCashCount(500.0);
    OrderAndPayMachineManager& kiosks = *OrderAndPayMachineManager::Instance();
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    while (OrderAndPayMachineManager::totalCustomerOrdered < target - 1) kiosks.IncreaseAndSaveCustomerOrderedCount();
    // The count now stands at 8 - 1 = 7, the last value at which the sign must refuse.
    EXPECT_FALSE(sign.buyButton->interactable());
    // The tap's result is ignored here, since what matters is that the machine stays inactive. The
    // later tap is asserted, because there it has to land.
    taps.TapObject(sign.gameObject());
    EXPECT_FALSE(fries.gameObject().activeSelf()) << "one order short";

    kiosks.IncreaseAndSaveCustomerOrderedCount();
    // No frame is stepped after the eighth order, so the count's increase must update the sign's
    // text and button by itself.
    EXPECT_EQ(sign.machineUnlockCountText->text(), "Unlock Now");
    EXPECT_TRUE(sign.buyButton->interactable());
    ASSERT_TRUE(taps.TapObject(sign.gameObject()));
    EXPECT_TRUE(fries.gameObject().activeSelf());
    EXPECT_FALSE(sign.gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(wallet.CashCount(), 0.0);

    // A reference into the live save, so the later checks read the current stock without fetching
    // it again.
    const FoodSupplies& supply = SaveDatasManager::Instance()->allSaveDatas.allFoodSupplies[1];
    world.Advance(2.0f);
    // Both places are added up because the three items may be split between the machine's stock
    // and the storage.
    EXPECT_EQ(supply.currentStockLeftCount + supply.stockLeftInStorage, 3) << "three free raw items";
    world.Advance(60.0f);
    EXPECT_GT(supply.stockLeftInStorage, 0) << "its worker fills the storage";
    // Taken just before the tap, so food that was already finished does not pass for new output.
    const std::size_t before = fries.producedFoods.size();
    fries.foodProductionMachineButton->ButtonTapped();
    world.Advance(10.0f);
    // A food still in the making counts as one. With nothing finished before, an empty list and a
    // running production give 0 + 1 > 0, so the check does not hang on the exact cooking time.
    EXPECT_GT(fries.producedFoods.size() + (fries.producingFood ? 1u : 0u), before) << "it produces";
}

TEST(ManagersUnlockRestaurant, TheRunnerReportsMachinesAndManagersAfterTheCustomers) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-machines");
    // The onboarding flags go into the data folder itself, since the runner builds its own world
    // from it and shares none with this test.
    TestSupport::MarkOnboardingDone(folder);
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 1", status);
    ASSERT_EQ(status, 0) << out;
    // Each part is confined to its own line by [^\n]*, so the report lines must follow each other
    // directly. Tutorials and missions are optional, upgrade counts may be any number, but the
    // machine and manager figures are fixed: one machine unlocked, nothing researched, nobody
    // hired.
    static const std::regex line(R"(customers: [^\n]*\n(?:tutorials: [^\n]*\n)?upgrades: levels \d+, seats \d+, kiosks \d+, packers \d+, cleaners \d+, drones \d+\n(?:missions: [^\n]*\n)?machines: unlocked 1, researched 0; managers hired 0\n)");
    EXPECT_TRUE(std::regex_search(out, line)) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Game
