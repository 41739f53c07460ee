// The runner's autoplay on the real restaurant: what it presses, and what not.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/RestaurantAutoplay.h"
#include "app/autoplay/SupplyTrucks.h"
#include "app/autoplay/WorldMarks.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/TruckSupply.h"
#include "tests/game/kitchen/KitchenWorld.h"

namespace Game {
namespace {

// A kitchen with the autoplay attached, ready to play once built. `before` changes the state ahead
// of Load, so a test can start with its own cash, flags and stock; changes made later go through
// k.save or the live objects instead.
struct AutoplayWorld {
    explicit AutoplayWorld(const std::function<void(Testing::KitchenWorld&)>& before = {}) : autoplay(true) {
        App::RestaurantAutoplay::AddActions(autoplay);
        // The shop's free tiles claimed just now: their cash would muddle the sums.
        FreeIAPPacksDatas& free = k.state.freeIAPPacksDatas;
        // The stamp comes from a newly made FakeClock, not from the kitchen's world, so it means
        // just now as long as both start at the same time.
        free.freeCashClaimedTime = free.freeGemsClaimedTime = Engine::TextFormat::FormatRoundTrip(Engine::FakeClock().Now());
        // The panel tutorials seen before: their HUD buttons (the marketing one's
        // campaigns spend the cash) show from the start.
        for (const char* key : {"MarketingFTUEFinished", "ResearchFTUEFinished", "ManagersFTUEFinished"}) k.SetFlag(key);
        // Runs after the defaults above, so a test can override them. An empty function is skipped
        // because calling one throws.
        if (before) before(k);
        k.Load();
        // The orders double goes in after Load, since ServeAs is handed the loaded burger machine,
        // and before Start, so it is there from the first frame.
        orders = &k.world->CreateGameObject("Orders").AddComponent<Testing::OrdersDouble>();
        orders->ServeAs(k.Machine(FoodType::Burger));
        k.Start();
    }
    void Play(float seconds) {
        // Whole frames at 60 a second; a leftover fraction is dropped, so 0.7 s is 42 frames and
        // 1.0f / 60.0f is one. The autoplay goes first, so its press lands before the frame is
        // stepped.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            autoplay.BeforeFrame(*k.world);
            k.world->StepFrame();
        }
    }

    Testing::KitchenWorld k;
    App::AutoPlayer autoplay;
    // The world owns the component; this is a plain pointer into it, valid as long as `k` lives.
    Testing::OrdersDouble* orders = nullptr;
};

TEST(Autoplay, PressesAProduceButtonOnlyWhileItsMachineShowsDemand) {
    AutoplayWorld a;
    FoodProductionMachine& burger = a.k.Machine(FoodType::Burger);
    a.Play(5.0f);
    EXPECT_FALSE(burger.producingFood) << "an idle machine without demand is left alone";
    EXPECT_FALSE(burger.ordersCanvas->activeSelf());

    a.orders->dining = 2;
    a.Play(3.0f);  // the badge refreshes within 1.5 s, the autoplay acts within 1 s
    EXPECT_TRUE(burger.ordersCanvas->activeSelf());
    // Three seconds may be enough to finish an item, so a machine that has stopped but holds food
    // counts as pressed too.
    EXPECT_TRUE(burger.producingFood || !burger.producedFoods.empty()) << "the autoplay pressed it";
}

TEST(Autoplay, AnEmptyPackagingPileIsRefilledWithTheFirstOfferItCanAfford) {
    AutoplayWorld a;
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    a.Play(2.0f);
    // The packaging room, as the missions tutorial's end builds it.
    storage->SpawnSupplyInStart();
    a.k.wallet->IncreaseCash(100000.0);
    const double cash = a.k.wallet->CashCount();
    // The count is written straight into the data, so UpdateSupplyGroundUi follows to bring the
    // view in line with it.
    storage->storageRoomData.currentSupplyinMainStack = 0;
    storage->UpdateSupplyGroundUi();
    ASSERT_TRUE(storage->exclamationMark->activeInHierarchy());
    a.Play(3.0f);
    EXPECT_LT(a.k.wallet->CashCount(), cash) << "an offer was bought";
    EXPECT_FALSE(StorageRoomUiManager::Instance->canvasGroupDoFader->gameObject().activeInHierarchy() &&
                 StorageRoomUiManager::Instance->closeButton->gameObject().activeInHierarchy())
        << "the panel is closed again";
}

TEST(Autoplay, AMachineWhoseStackRanDryIsTappedAndTheLargestLoadTheCashBuysIsBought) {
    AutoplayWorld a([](Testing::KitchenWorld& k) {
        // Past the missions tutorial: the supply systems are out.
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        // 70 lies between two prices, 60 for a load of 30 and 80 for one of 40, so the test tells
        // the largest affordable load from the cheapest and from the largest.
        k.state.economyDatas.cash = 70.0;
        // Entry 0 of the supplies belongs to the burger machine and to Truck(0); stack and storage
        // are both emptied so that there is nothing left to draw on.
        k.state.allFoodSupplies[0].currentStockLeftCount = 0;
        k.state.allFoodSupplies[0].stockLeftInStorage = 0;
    });
    // The dry stack's alarm shows over its machine, as `screen` prints it, and on the stack's label.
    a.k.world->StepFrame();
    // The world has been stepped without BeforeFrame, so the alarm is seen before the autoplay can
    // answer it.
    EXPECT_EQ(App::WorldMarks::Text(a.k.Machine(FoodType::Burger).gameObject()), " shows OutOfSupply RedButton");
    EXPECT_NE(Engine::ScreenDump::Find(*a.k.world, "SupplyStackBurger/ExclamationMark"), nullptr);
    // Its truck stands parked beside it, as `screen` prints it.
    const std::vector<App::SupplyTrucks::Truck> before = App::SupplyTrucks::List(*a.k.world);
    const App::SupplyTrucks::Truck* parked = App::SupplyTrucks::Find(before, "/SupplyTruck0");
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(parked->parked);
    a.Play(4.0f);
    // The dry stack's machine was tapped.
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    ASSERT_NE(supplies, nullptr);
    const TruckSupply* truck = supplies->Truck(0);
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->isBusy);
    EXPECT_EQ(truck->containSupplyCount, 30) << "of 20 for 40, 30 for 60 and 40 for 80, 70 buys 30";
    EXPECT_EQ(a.k.wallet->CashCount(), 10.0);
    // The load on its way: the truck left its place (driving in view, or gone from it).
    const std::vector<App::SupplyTrucks::Truck> after = App::SupplyTrucks::List(*a.k.world);
    // A new list is needed because `before` still describes the parked truck. A truck gone from
    // view is missing from it, so null counts as having left.
    const App::SupplyTrucks::Truck* away = App::SupplyTrucks::Find(after, "/SupplyTruck0");
    EXPECT_TRUE(away == nullptr || !away->parked);
    // The dry stack still alarms, so the autoplay looks in again now and then; each look ends closed.
    const Engine::GameObject& panel = supplies->supplyManagementUIManager->gameObject();
    // Steps single frames and stops at the first one with the panel closed, for up to 120 frames
    // or 2 s. A fixed wait could end in the middle of another look.
    for (int frame = 0; frame < 120 && panel.activeInHierarchy(); ++frame) a.Play(1.0f / 60.0f);
    EXPECT_FALSE(panel.activeInHierarchy()) << "the panel is closed again";
}

TEST(Autoplay, ASodaMachineWhoseTankRanDryIsTappedAndATankerSent) {
    AutoplayWorld a([](Testing::KitchenWorld& k) {
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        k.state.economyDatas.cash = 25000.0;
        // Machine 7 has to be unlocked beside the burger's 0; its supply, its truck and its record
        // share that index.
        k.state.foodMachineDatas.unlockedMachinesIndices = {0, 7};
        k.state.allFoodSupplies[7].currentStockLeftCount = 0;
    });
    a.Play(4.0f);
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    ASSERT_NE(supplies, nullptr);
    const TruckSupply* tanker = supplies->Truck(7);
    ASSERT_NE(tanker, nullptr);
    EXPECT_TRUE(tanker->isBusy);
    EXPECT_EQ(tanker->containSupplyCount, 20) << "25,000 buys only the 20 for 22,000";
    EXPECT_TRUE(supplies->Record(7)->supplyCollected);
    // Other actions (a marketing campaign) may spend the rest.
    EXPECT_LE(a.k.wallet->CashCount(), 3000.0);
}

// Presses of the side panel's buttons, counted as they come.
struct SidePanelPresses {
    // The values index indicatorPresses and must stay in the order of the `indicators` list in the
    // constructor.
    enum Indicator { Packaging, Supply, Broken };

    // The handler must exist, so build this once the kitchen has started. ASSERT_NE cannot be used
    // in a constructor, hence EXPECT_NE and a return that leaves the counters at zero.
    SidePanelPresses() {
        ProductionPipelineIndicatorHandler* handler = ProductionPipelineIndicatorHandler::Instance;
        EXPECT_NE(handler, nullptr);
        if (handler == nullptr) return;
        // The listeners hold `this`, so the object must stay where it was built: a copy or a move
        // would leave them counting into the old one.
        main = handler->mainIndicatorButton->onClick.AddListener([this] { ++mainPresses; });
        const Engine::Ref<Engine::Button>* indicators[] = {&handler->packgingSupplyIndicator, &handler->supplyIndcator,
                                                           &handler->machineBreakIndicator};
        for (std::size_t i = 0; i < 3; ++i)
            taps[i] = (*indicators[i])->onClick.AddListener([this, i] { ++indicatorPresses[i]; });
    }

    int mainPresses = 0;
    int indicatorPresses[3] = {0, 0, 0};
    Engine::Subscription main;
    Engine::Subscription taps[3];
};

TEST(Autoplay, ShownIndicatorsStartThePackagingSupplyAndRepairStepsThroughTheSidePanel) {
    AutoplayWorld a([](Testing::KitchenWorld& k) {
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        k.state.economyDatas.cash = 100000.0;
        // Every tank stocked: a dry one of a machine not out yet would lead the supply list.
        for (std::size_t i = SuppliesManagementManager::FoodStackCount; i < k.state.allFoodSupplies.size(); ++i)
            k.state.allFoodSupplies[i].currentStockLeftCount = 10;
    });
    a.Play(2.0f);
    const ProductionPipelineIndicatorHandler* handler = ProductionPipelineIndicatorHandler::Instance;
    ASSERT_NE(handler, nullptr);
    {
        SCOPED_TRACE("packaging");
        SidePanelPresses presses;
        StorageRoomManager* storage = StorageRoomManager::Instance;
        ASSERT_NE(storage, nullptr);
        // The room's own button out of view: the side panel is the way to its offers.
        Engine::GameObject& roomCanvas = storage->areaInteractableButton->transform().parent()->gameObject();
        // Switching off the button's parent hides the button with it; it is switched on again
        // after the play, so the later steps find the room as it was.
        roomCanvas.SetActive(false);
        storage->storageRoomData.currentSupplyinMainStack = 0;
        storage->UpdateSupplyGroundUi();
        const double cash = a.k.wallet->CashCount();
        a.Play(6.0f);
        roomCanvas.SetActive(true);
        // One press opens the panel, and it is closed at the end without a second one. The last
        // test covers the other case, where a look without a packaging warning ends with a second
        // press.
        EXPECT_EQ(presses.mainPresses, 1);
        EXPECT_EQ(presses.indicatorPresses[SidePanelPresses::Packaging], 1);
        EXPECT_LT(a.k.wallet->CashCount(), cash) << "an offer was bought";
        EXPECT_FALSE(StorageRoomUiManager::Instance->canvasGroupDoFader->gameObject().activeInHierarchy() &&
                     StorageRoomUiManager::Instance->closeButton->gameObject().activeInHierarchy());
        EXPECT_FALSE(handler->isPanelOpened);
    }
    {
        SCOPED_TRACE("supplies");
        SidePanelPresses presses;
        // The kitchen is running, so the change goes through the save rather than k.state, and the
        // stack is told to update its count and check it, after which it alarms.
        a.k.save->allFoodSupplies[0].currentStockLeftCount = 0;
        a.k.save->allFoodSupplies[0].stockLeftInStorage = 0;
        FoodSupplyStack* stack = SuppliesManagementManager::Instance()->Stack(0);
        ASSERT_NE(stack, nullptr);
        stack->UpdateSupplyLeftCount();
        stack->CheckForSupplyLeft();
        ASSERT_TRUE(stack->Alarming());
        a.Play(6.0f);
        EXPECT_EQ(presses.indicatorPresses[SidePanelPresses::Supply], 1);
        EXPECT_TRUE(SuppliesManagementManager::Instance()->Truck(0)->isBusy) << "a load was bought";
        EXPECT_FALSE(SuppliesManagementManager::Instance()->supplyManagementUIManager->gameObject().activeInHierarchy());
        EXPECT_FALSE(handler->isPanelOpened);
    }
    {
        SCOPED_TRACE("repair");
        SidePanelPresses presses;
        // Zero reliability makes the check below break the machine, which the shown indicator
        // confirms before the autoplay gets its turn.
        a.k.Record(FoodType::Burger).reliabilityUpgradeDatas.currentValue = 0.0;
        a.k.Machine(FoodType::Burger).CheckForMachineReliability();
        ASSERT_TRUE(handler->machineBreakIndicator->gameObject().activeSelf());
        a.Play(6.0f);
        EXPECT_EQ(presses.indicatorPresses[SidePanelPresses::Broken], 1);
        EXPECT_TRUE(MachineRepairManager::Instance()->RepairRunning()) << "the cash repair was pressed";
        EXPECT_FALSE(handler->isPanelOpened);
    }
}

TEST(Autoplay, AnIndicatorPageWithNothingToBuyLeavesTheNextDryStackToItsOwnButton) {
    AutoplayWorld a([](Testing::KitchenWorld& k) {
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        // 100 is a tenth of the 1,000 set for the burger offers, so that dry stack cannot be
        // helped.
        k.state.economyDatas.cash = 100.0;
        k.state.foodMachineDatas.unlockedMachinesIndices = {0, 1};
        for (std::size_t i = SuppliesManagementManager::FoodStackCount; i < k.state.allFoodSupplies.size(); ++i)
            k.state.allFoodSupplies[i].currentStockLeftCount = 10;
        k.state.allFoodSupplies[1].currentStockLeftCount = 10;
        // The burgers ran out first, and their loads are out of reach.
        k.state.allFoodSupplies[0].currentStockLeftCount = 0;
        for (Supply& offer : k.state.allFoodSupplies[0].supplies) offer.price = 1000;
    });
    a.Play(2.0f);
    SuppliesManagementManager* supplies = SuppliesManagementManager::Instance();
    ASSERT_NE(supplies, nullptr);
    SidePanelPresses presses;
    a.k.save->allFoodSupplies[1].currentStockLeftCount = 0;
    FoodSupplyStack* fries = supplies->Stack(1);
    ASSERT_NE(fries, nullptr);
    fries->UpdateSupplyLeftCount();
    fries->CheckForSupplyLeft();
    a.Play(8.0f);
    // The indicator opened on the burgers' page (the panel's banner names it), then the fries' own button bought theirs.
    EXPECT_GE(presses.indicatorPresses[SidePanelPresses::Supply], 1);
    // A busy Truck(1) and an idle Truck(0) show that the unaffordable page did not keep the
    // autoplay from the next stack.
    EXPECT_TRUE(supplies->Truck(1)->isBusy);
    EXPECT_FALSE(supplies->Truck(0)->isBusy);
}

TEST(Autoplay, WithTheRoomOutOfViewALitTabIsLookedIntoAndClosedAgainWhenPackagingIsNotAmongItsWarnings) {
    AutoplayWorld a([](Testing::KitchenWorld& k) {
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        for (FoodSupplies& supply : k.state.allFoodSupplies) supply.currentStockLeftCount = 10;
    });
    a.Play(2.0f);
    ProductionPipelineIndicatorHandler* handler = ProductionPipelineIndicatorHandler::Instance;
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(storage, nullptr);
    Engine::GameObject& roomCanvas = storage->areaInteractableButton->transform().parent()->gameObject();
    roomCanvas.SetActive(false);
    SidePanelPresses presses;
    // Only the seats' warning lights the tab.
    handler->ShowSeatIndicator();
    // Single frames, up to 180 or 3 s, stop at the opening press, so the 0.7 s after it is
    // measured from there.
    for (int frame = 0; frame < 180 && presses.mainPresses == 0; ++frame) a.Play(1.0f / 60.0f);
    ASSERT_EQ(presses.mainPresses, 1) << "the lit tab was opened";
    a.Play(0.7f);
    roomCanvas.SetActive(true);
    // The same tab button opens and closes the panel, so 2 means one full look.
    EXPECT_EQ(presses.mainPresses, 2) << "and closed again at once";
    EXPECT_FALSE(handler->isPanelOpened);
    EXPECT_EQ(presses.indicatorPresses[SidePanelPresses::Packaging], 0);
}

}  // namespace
}  // namespace Game
