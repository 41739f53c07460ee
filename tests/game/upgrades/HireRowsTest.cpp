// The dining packers' hire row with its three ways to pay, in a packing
// corner of two dining tables.
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/upgrades/GemsUsedCounter.h"
#include "game/upgrades/HireWorkersUIElementsContainer.h"
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"
#include "tests/game/packing/PackingWorld.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Each test drives one hire row joined from two components: the container holds the labels and
// buttons and raises an event for each way to pay, and the row answers with the hire, the charge
// and the new texts. Tests call the container's click handlers or the row directly, then compare
// the saved hire count, the wallet and the labels.
class HireRowsTest : public ::testing::Test {
protected:
    HireRowsTest() {
        PackingAreaDatas& packing = corner.state.packingAreaDatas;
        packing.diningPackingWorkersHiredCount = 0;
        // Two tables give room for six hires, so the list holds one price for each. The price is
        // picked by the number already hired: with 0 hired the next costs 100, with 4 hired it
        // costs 500.
        packing.dinigPackingWorkersCosts = {100, 200, 300, 400, 500, 600};
        corner.state.economyDatas.cash = 10000;
        corner.state.economyDatas.gems = 1000;
        corner.Build(2);
        corner.world->Build([&] {
            Engine::World& world = *corner.world;
            Engine::GameObject& object = world.CreateGameObject("HireDiningWorkers");
            // The object stays inactive while components are added and fields are set, so the row
            // first becomes active with its labels, buttons and listeners in place.
            object.SetActive(false);
            auto& widget = object.AddComponent<UpgradeUIElementWithProgressBar>();
            widget.noHoldClick = true;
            hire = &object.AddComponent<HireWorkersUIElementsContainer>();
            const auto label = [&](const char* name) { return &world.CreateGameObject(name, &object.transform()).AddComponent<Engine::Text>(); };
            const auto button = [&](const char* name) { return &world.CreateGameObject(name, &object.transform()).AddComponent<Engine::Button>(); };
            hire->workersCountText = label("Quantity");
            hire->cashCountText = label("Price");
            hire->gemsCountText = label("GemsPrice");
            hire->rvText = label("RvText");
            hire->cashHireButton = button("CashHireButton");
            hire->gemsHireButton = button("GemsHireButton");
            hire->rvHireButton = button("RvHireButton");
            hire->maxButton = world.CreateGameObject("MaxButton", &object.transform());
            row = &object.AddComponent<PackingWorkerUpgradeUIElements>();
            row->upgradeType = PackingWorkerUpgradeUIElements::UpgradeType::HireDiningWorkers;
            row->upgradeUIElementWithProgressBar = widget;
            row->hireWorkersUIElementsContainer = *hire;
            // These listeners are the link from the container to the row. Without them a click
            // handler on the container would have no way to reach the row built here.
            hire->OnCashBuyButtonClick.AddPersistent([this] { row->UpgradeOrBuyButtonClicked(); });
            hire->OnHireWithGemsButtonClicked.AddPersistent([this] { row->HireWithGems(); });
            hire->OnHireWithAdClicked.AddPersistent([this] { row->HireWithAdClicked(); });
            object.SetActive(true);
        });
    }

    // Returns the live save record rather than a copy, so tests read hires as they happen and can
    // also rewrite the count or the price list in place.
    PackingAreaDatas& Packing() const { return corner.save->allSaveDatas.packingAreaDatas; }
    std::int32_t Hired() const { return Packing().diningPackingWorkersHiredCount; }
    double Cash() const { return corner.wallet->CashCount(); }

    Engine::Testing::LogCapture log;
    Testing::PackingWorld corner;
    HireWorkersUIElementsContainer* hire = nullptr;
    PackingWorkerUpgradeUIElements* row = nullptr;
};

TEST_F(HireRowsTest, TwoTablesTakeSixHiresMixingCashGemsAndVideoThenShowMax) {
    EXPECT_EQ(hire->workersCountText->text(), "Qty : 0/6");
    EXPECT_EQ(hire->cashCountText->text(), "100 ");
    const auto cash = [&] { hire->HireWithCashButtonClicked(); };
    const auto gems = [&] { hire->HireWithGemsButtonClicked(); };
    // The video's answer is given directly, with true for a watched one, so no ad service has to
    // run.
    const auto video = [&] { hire->OnAdSuccessfullyWatched(true); };
    struct Step {
        std::function<void()> pay;
        double cashCharged;
        std::int64_t gemsCharged;
    };
    // Entry N of the list for cash; 25 more gems per earlier gem hire.
    const std::vector<Step> steps = {{cash, 100, 0}, {gems, 0, 25}, {video, 0, 0},
                                     {gems, 0, 50}, {cash, 500, 0}, {video, 0, 0}};
    // The cash price follows all hires, not just those paid in cash: the fifth hire costs 500
    // although only one earlier hire was bought with cash. The gem price follows gem hires alone:
    // the second hire costs 25 and the fourth 25 + 25 = 50.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("hire " + std::to_string(i + 1));
        const double cashBefore = Cash();
        const std::int64_t gemsBefore = corner.wallet->GemsCount();
        steps[i].pay();
        EXPECT_EQ(Hired(), static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(cashBefore - Cash(), steps[i].cashCharged);
        EXPECT_EQ(gemsBefore - corner.wallet->GemsCount(), steps[i].gemsCharged);
    }
    // Two of the six hires were paid in gems; the cash and video hires leave this counter alone.
    EXPECT_EQ(GemsUsedCounter::Read(*corner.world, GemsUsedCounter::DiningWorkers), 2);
    EXPECT_EQ(hire->workersCountText->text(), "Qty : 6/6");
    for (Engine::Text* label : {hire->cashCountText.Get(), hire->gemsCountText.Get(), hire->rvText.Get()})
        EXPECT_EQ(label->text(), "MAX");
    EXPECT_TRUE(hire->maxButton->activeSelf());
    EXPECT_FALSE(hire->cashHireButton->gameObject().activeSelf());
    EXPECT_FALSE(hire->gemsHireButton->gameObject().activeSelf());
    EXPECT_FALSE(hire->rvHireButton->gameObject().activeSelf());
    // 9400 cash is still in the wallet (10000 - 100 - 500), so the mark is off because the staff
    // is full and not because money is short.
    EXPECT_FALSE(row->CheckIfNeedToShowMark());

    // A seventh call of any kind charges nothing and hires nobody.
    const double cashBefore = Cash();
    const std::int64_t gemsBefore = corner.wallet->GemsCount();
    cash();
    gems();
    video();
    // Calls the row without going through the container, so the limit has to hold in the row
    // itself.
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(Hired(), 6);
    EXPECT_EQ(Cash(), cashBefore);
    EXPECT_EQ(corner.wallet->GemsCount(), gemsBefore);
    EXPECT_EQ(GemsUsedCounter::Read(*corner.world, GemsUsedCounter::DiningWorkers), 2);
}

// Both balances sit one below the first price: 24 gems against 25 and 99 cash against 100. The
// handlers are called although the buttons are disabled, which shows that the payment checks the
// balance again itself.
TEST_F(HireRowsTest, TooFewGemsOrCashHireNobody) {
    corner.wallet->SetGemsCount(24);
    corner.wallet->SetCashCount(99);
    EXPECT_FALSE(hire->gemsHireButton->interactable());
    EXPECT_FALSE(hire->cashHireButton->interactable());
    hire->HireWithGemsButtonClicked();
    hire->HireWithCashButtonClicked();
    EXPECT_EQ(Hired(), 0);
    EXPECT_EQ(corner.wallet->GemsCount(), 24);
    EXPECT_EQ(Cash(), 99.0);
}

TEST_F(HireRowsTest, AListShorterThanItsTotalSellsNothingBeyondItsEnd) {
    // One price and one hire leave the list used up, while two tables still allow six. The second
    // hire would need entry 1 of a list that ends at entry 0, so the row has to show MAX, refuse
    // the purchase and log the missing price.
    Packing().dinigPackingWorkersCosts = {100};
    Packing().diningPackingWorkersHiredCount = 1;
    // The save was edited behind the row's back, so it is told to redraw before its label is read.
    row->UpdateUIElements();
    EXPECT_EQ(hire->cashCountText->text(), "MAX");
    const double cashBefore = Cash();
    row->UpgradeOrBuyButtonClicked();
    EXPECT_EQ(Hired(), 1);
    EXPECT_EQ(Cash(), cashBefore);
    EXPECT_TRUE(log.Contains("no price for number 2 of 6"));
}

}  // namespace
}  // namespace Game
