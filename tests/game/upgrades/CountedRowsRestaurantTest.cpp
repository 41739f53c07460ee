// The unlock and hire rows on the real restaurant scene: their prices, their
// gems and video offers.
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/HoldClickableButton.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/RestaurantScene.h"
#include "game/upgrades/CleanerWorkerUpgradeUIElementsContainer.h"
#include "game/upgrades/DiningUpgradeUIElementsContainer.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/GemsUsedCounter.h"
#include "game/upgrades/OrderMachineUpgradeUiElementContainer.h"
#include "game/upgrades/PackingWorkerUpgradeUIElements.h"
#include "game/upgrades/ParkingUpgradeUiElementsContainer.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/GameAnalyticsEvents.h"
#include "tests/support/ReturningPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using CountedSeatRow = DiningUpgradeUIElementsContainer;
using CountedSlotRow = ParkingUpgradeUiElementsContainer;
using CountedKioskRow = OrderMachineUpgradeUiElementContainer;
using CountedPackerRow = PackingWorkerUpgradeUIElements;
using CountedCleanerRow = CleanerWorkerUpgradeUIElementsContainer;
using CountedDroneRow = DroneUpgradeUIElementsContainer;

// Gives each test a freshly loaded restaurant, with helpers that find a row, make it visible and
// read its price or its analytics events. The members are public because the functions in FreeCase
// reach them through a plain reference to this class.
class CountedRowsRestaurantTest : public ::testing::Test {
public:
    // A new game past the onboarding: two seats, two dining packers, one
    // cleaner, one kiosk, three parking slots, 200 cash and 15 gems.
    void SetUp() override {
        // The onboarding is marked done in the prefs before the scene loads, so the scene's
        // objects find it finished from their first frame.
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        Testing::KitchenWorld::HoldRunnersOff(*FoodProductionManager::Instance());
        world->StepFrames(2);
        world->Advance(2.5f);
        // Taken after the load and the first frames, when the scene's managers are in place.
        // Neither pointer owns anything.
        save = &SaveDatasManager::Instance()->allSaveDatas;
        wallet = EconomyManager::Instance();
    }

    // Finds the row by its upgrade type, since one row class serves several types. The search
    // takes in inactive objects, as rows start out in closed panels.
    template <class Row>
    Row& RowOf(typename Row::UpgradeType member) {
        for (Row* row : world->FindObjectsOfType<Row>(true))
            if (row->upgradeType == member) return *row;
        // A reference cannot be null, so a missing row throws, and the test framework reports the
        // exception as a failure of that test.
        throw std::runtime_error("no such row in the scene");
    }
    // Shown as when its panel and tab are open.
    template <class Row>
    Row& Shown(typename Row::UpgradeType member) {
        Row& row = RowOf<Row>(member);
        // An object counts as active in the scene only if all its ancestors are, so the walk goes
        // from the row up to the root. The refresh comes afterwards, on a row that is already
        // enabled.
        for (Engine::Transform* at = &row.transform(); at != nullptr; at = at->parent()) at->gameObject().SetActive(true);
        row.UpdateUIElements();
        return row;
    }
    static std::string Cost(LevelledUpgradeRow& row) { return row.upgradeUIElementWithProgressBar->costText->text(); }
    // Counts the accepted events with exactly this id; each comparison adds 0 or 1.
    int Events(const std::string& id) {
        int n = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world)) n += e.eventId == id;
        return n;
    }

    // Declared before the world, so it is built first and destroyed last, and messages from
    // loading and teardown fall within its life.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    AllSaveDatas* save = nullptr;
    EconomyManager* wallet = nullptr;
};

// One free purchase: tune puts the save into the state wanted, then row fetches and refreshes the
// row. The row is a function and not a reference because it must be refreshed after the save was
// changed.
struct FreeCase {
    const char* what;
    std::function<void(AllSaveDatas&)> tune;
    std::function<LevelledUpgradeRow&(CountedRowsRestaurantTest&)> row;
};

TEST_F(CountedRowsRestaurantTest, TheFirstSlotsSeatAndKioskAreFree) {
    // The lambdas take the fixture as auto, which makes its type dependent, so the calls to Shown
    // need the word template. The save is not reset between cases; that works because each case
    // sets the counter its own row depends on.
    const std::vector<FreeCase> cases = {
        {"slot 1", [](AllSaveDatas& s) { s.parkingAreaDatas.slotUnlockedCount = 0; }, [](auto& t) -> LevelledUpgradeRow& { return t.template Shown<CountedSlotRow>(CountedSlotRow::UpgradeType::SlotUnlock); }},
        {"slot 3", [](AllSaveDatas& s) { s.parkingAreaDatas.slotUnlockedCount = 2; }, [](auto& t) -> LevelledUpgradeRow& { return t.template Shown<CountedSlotRow>(CountedSlotRow::UpgradeType::SlotUnlock); }},
        {"seat 1", [](AllSaveDatas& s) { s.seatsSaveData.seatUnlockedCount = 0; }, [](auto& t) -> LevelledUpgradeRow& { return t.template Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock); }},
        {"kiosk 1", [](AllSaveDatas& s) { s.orderMachineDatas.orderMachineUnlockCount = 0; }, [](auto& t) -> LevelledUpgradeRow& { return t.template Shown<CountedKioskRow>(CountedKioskRow::UpgradeType::MachineUnlock); }},
    };
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.tune(*save);
        LevelledUpgradeRow& row = c.row(*this);
        EXPECT_EQ(Cost(row), "FREE");
        // The label and the number behind it are checked apart, since a row could print FREE and
        // still charge.
        EXPECT_EQ(row.costOfThisButton, 0.0);
    }
    // The slot row marks nothing, even when free.
    EXPECT_FALSE(RowOf<CountedSlotRow>(CountedSlotRow::UpgradeType::SlotUnlock).CheckIfNeedToShowMark());
}

TEST_F(CountedRowsRestaurantTest, SeatPricesDoubleToSixSeatsThenRiseByAFifthWhicheverWayPays) {
    CountedSeatRow& seat = Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock);
    // With one seat open, the second costs the stored 100 itself. From there each price is built
    // on the stored one.
    save->seatsSaveData.seatUnlockedCount = 1;
    save->seatsSaveData.currentCost = 100;
    // Enough for both gem purchases, so a refusal for lack of gems cannot be mistaken for a
    // pricing error.
    wallet->SetGemsCount(1000);
    // Prices of seats two to seven. Doubling runs 100, 200, 400, 800, 1600 up to the sixth seat;
    // the seventh costs 1600 * 1.2 = 1920.
    const double prices[] = {100, 200, 400, 800, 1600, 1920};
    enum class Pay { Cash, Gems, Video };
    // Each way of paying comes up twice, so a purchase by gems or video must move the price on
    // just as cash does. For example, seat three is paid with gems at a price of 200, and seat
    // four then costs 400.
    const Pay ways[] = {Pay::Cash, Pay::Gems, Pay::Video, Pay::Cash, Pay::Gems, Pay::Video};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i + 2));
        seat.UpdateUIElements();
        ASSERT_EQ(seat.costOfThisButton, prices[i]);
        const double cashBefore = 5000;
        // Cash is put back to 5000 every round. That covers the dearest price, 1920, and leaves a
        // fixed figure to compare with.
        wallet->SetCashCount(cashBefore);
        const std::int64_t gemsBefore = wallet->GemsCount();
        switch (ways[i]) {
        case Pay::Cash: seat.UpgradeOrBuyButtonClicked(); break;
        case Pay::Gems: seat.UnlockSeatWithByGemsButtonClicked(); break;
        case Pay::Video: seat.OnAdSuccessfullyWatched(true); break;
        }
        EXPECT_EQ(save->seatsSaveData.seatUnlockedCount, i + 2);
        EXPECT_EQ(save->seatsSaveData.currentCost, prices[i]) << "the shown price is the next one's base";
        EXPECT_EQ(wallet->CashCount(), ways[i] == Pay::Cash ? cashBefore - prices[i] : cashBefore);
        // Reads as an equivalence: gems must drop when gems paid, and must not drop when cash or a
        // video did.
        EXPECT_EQ(wallet->GemsCount() < gemsBefore, ways[i] == Pay::Gems);
    }
    EXPECT_EQ(Events("gems:add_seats"), 2);
    EXPECT_EQ(Events("rv:add_seats"), 2);
}

TEST_F(CountedRowsRestaurantTest, TheFreeFirstSeatStoresItsPriceSoTheSecondIsFreeToo) {
    // The onboarding's two seats with no cash; it writes the base back after them.
    save->seatsSaveData.seatUnlockedCount = 0;
    // The base of 100 is stored on purpose, to show that the free purchase overwrites it with 0.
    // The second price is then built on that 0 and is free as well.
    save->seatsSaveData.currentCost = 100;
    CountedSeatRow& seat = Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock);
    wallet->SetCashCount(0);
    seat.UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->seatsSaveData.seatUnlockedCount, 1);
    EXPECT_EQ(save->seatsSaveData.currentCost, 0.0);
    seat.UpdateUIElements();
    EXPECT_EQ(Cost(seat), "FREE");
    // With no cash in the wallet, this purchase can only go through at a price of zero.
    seat.UpgradeOrBuyButtonClicked();
    EXPECT_EQ(save->seatsSaveData.seatUnlockedCount, 2);
}

TEST_F(CountedRowsRestaurantTest, GemPricesFollowTheirOwnCounters) {
    CountedSeatRow& seat = Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock);
    // The counter is written straight into the prefs and the row refreshed, so no purchase is
    // needed. Used 0, 1 and 2 times, the offer costs 10, 20 and 30 gems.
    for (const int used : {0, 1, 2}) {
        world->prefs().SetInt(GemsUsedCounter::SeatAdding, used);
        seat.UpdateUIElements();
        EXPECT_EQ(seat.gemsCost, 10 * (used + 1));
        EXPECT_EQ(seat.gemsCostText->text(), std::to_string(10 * (used + 1)));
    }
    // Each packer kind reads its own counter, not another kind's.
    struct PackerCase {
        CountedPackerRow::UpgradeType member;
        std::string_view counter;
    };
    for (const PackerCase& c : {PackerCase{CountedPackerRow::UpgradeType::HireDiningWorkers, GemsUsedCounter::DiningWorkers},
                                PackerCase{CountedPackerRow::UpgradeType::HireDriveThruWorkers, GemsUsedCounter::DrivingWorkers},
                                PackerCase{CountedPackerRow::UpgradeType::HireDroneWorkers, GemsUsedCounter::DroneWorkers}}) {
        SCOPED_TRACE(std::string(c.counter));
        CountedPackerRow& packer = Shown<CountedPackerRow>(c.member);
        for (const int used : {0, 1, 2}) {
            // Only the counter under test is raised. A row reading another kind's counter, left at
            // 0, would still ask 25 where 50 is due after one use.
            world->prefs().SetInt(c.counter, used);
            packer.UpdateUIElements();
            EXPECT_EQ(packer.gemsHireCost, 25 * (used + 1));
            EXPECT_EQ(packer.hireWorkersUIElementsContainer->gemsCountText->text(), std::to_string(25 * (used + 1)));
        }
        // Put back to zero so that this kind's last value, 2, cannot influence the checks of the
        // next kind.
        world->prefs().SetInt(c.counter, 0);
    }
    CountedCleanerRow& cleaner = Shown<CountedCleanerRow>(CountedCleanerRow::UpgradeType::HireCleaners);
    for (const int hired : {0, 1, 2}) {
        save->cleanerWorkerDatas.numberOfCleanersHired = hired;
        cleaner.UpdateUIElements();
        // No one is added here, unlike for the packers: with 0, 1 and 2 cleaners hired the price
        // is 0, 25 and 50 gems.
        EXPECT_EQ(cleaner.gemsHireCost, 25 * hired) << "by the cleaners hired in any way";
    }
    // A damaged negative counter counts as none.
    world->prefs().SetInt(GemsUsedCounter::SeatAdding, -4);
    seat.UpdateUIElements();
    EXPECT_EQ(seat.gemsCost, 10);
    EXPECT_TRUE(log.Contains("GemsUsedSeatAdding reads -4"));
}

TEST_F(CountedRowsRestaurantTest, EachPackerKindsMarkComparesItsOwnPriceList) {
    // Both kinds start with packers hired or not as the new game has it, so the counts are zeroed
    // to make each row compare its first price.
    save->packingAreaDatas.driveThruPackingWorkersHiredCount = 0;
    save->packingAreaDatas.diningPackingWorkersHiredCount = 0;
    // Dining's first packer costs 200, the drive-thru's 1,500.
    wallet->SetCashCount(1000);
    EXPECT_TRUE(RowOf<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDiningWorkers).CheckIfNeedToShowMark());
    EXPECT_FALSE(RowOf<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDriveThruWorkers).CheckIfNeedToShowMark());
    // Exactly the price is enough: 1500 against 1500 shows the mark, so the comparison includes
    // equality.
    wallet->SetCashCount(1500);
    EXPECT_TRUE(RowOf<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDriveThruWorkers).CheckIfNeedToShowMark());
    // At the total nothing is marked, however rich.
    save->packingAreaDatas.diningPackingWorkersHiredCount = 3;
    wallet->SetCashCount(1e9);
    EXPECT_FALSE(RowOf<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDiningWorkers).CheckIfNeedToShowMark());
}

// From here on the row is not refreshed by hand. Each change of the cash count must itself reach
// the row and swap the two buttons.
TEST_F(CountedRowsRestaurantTest, AnUnaffordableSlotStopsTheHoldAndOffersTheVideoInItsPlace) {
    // The first three slots are free, so three are open already and the next one has a real price
    // that an empty wallet cannot meet.
    save->parkingAreaDatas.slotUnlockedCount = 3;
    wallet->SetCashCount(1e6);
    CountedSlotRow& slot = Shown<CountedSlotRow>(CountedSlotRow::UpgradeType::SlotUnlock);
    UpgradeUIElementWithProgressBar& widget = *slot.upgradeUIElementWithProgressBar;
    ASSERT_TRUE(widget.holdClickableButton);
    EXPECT_TRUE(widget.buyButton->gameObject().activeSelf());
    EXPECT_FALSE(slot.rvButton->gameObject().activeSelf());
    widget.holdClickableButton->OnPointerDown({});
    // Asserted before the cash goes, since otherwise the later check that the hold has stopped
    // would pass without any hold having begun.
    ASSERT_TRUE(widget.holdClickableButton->_isHoldingButton);
    wallet->SetCashCount(0);
    EXPECT_FALSE(widget.holdClickableButton->_isHoldingButton) << "the hold stops";
    EXPECT_FALSE(widget.buyButton->gameObject().activeSelf());
    // Hiding the button is not enough for this check; it must also be unable to take a press.
    EXPECT_FALSE(widget.buyButton->interactable());
    EXPECT_TRUE(slot.rvButton->gameObject().activeSelf());
    // The cash returning brings the buy button back and hides the video offer, so the swap works
    // in both directions.
    wallet->SetCashCount(1e6);
    EXPECT_TRUE(widget.buyButton->gameObject().activeSelf());
    EXPECT_FALSE(slot.rvButton->gameObject().activeSelf());
}

TEST_F(CountedRowsRestaurantTest, TheSeatRowsEnablingsTakeTurnsBetweenTheGemsAndTheVideoOffer) {
    CountedSeatRow& seat = Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock);
    // Which offer comes first depends on how often the row was enabled before, so the test notes
    // the current one and checks only that it changes.
    const bool firstGems = seat.gemsButton->gameObject().activeSelf();
    EXPECT_NE(firstGems, seat.rvButton->gameObject().activeSelf());
    // Off and on again makes one new enabling, which passes the turn to the other offer.
    seat.gameObject().SetActive(false);
    seat.gameObject().SetActive(true);
    EXPECT_NE(seat.gemsButton->gameObject().activeSelf(), firstGems);
    EXPECT_EQ(seat.rvButton->gameObject().activeSelf(), firstGems);
    // With every seat open neither offer shows.
    save->seatsSaveData.seatUnlockedCount = static_cast<std::int32_t>(SeatsManager::Instance()->allSeats.size());
    seat.UpdateUIElements();
    EXPECT_FALSE(seat.gemsButton->gameObject().activeSelf());
    EXPECT_FALSE(seat.rvButton->gameObject().activeSelf());
    EXPECT_EQ(Cost(seat), "MAX");
}

TEST_F(CountedRowsRestaurantTest, ATutorialStepLeavesTheHireRowsOnlyTheirCashButton) {
    CountedPackerRow& packer = Shown<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDiningWorkers);
    CountedCleanerRow& cleaner = Shown<CountedCleanerRow>(CountedCleanerRow::UpgradeType::HireCleaners);
    // The flag is set directly, without running a tutorial step. The rows take it into account
    // when they are refreshed, which is why both updates follow.
    FTUEManager::Instance()->ftueIsBeingShown = true;
    packer.UpdateUIElements();
    cleaner.UpdateUIElements();
    for (HireWorkersUIElementsContainer* hire : {packer.hireWorkersUIElementsContainer.Get(), cleaner.hireWorkersUIElementsContainer.Get()}) {
        // Stops the test before the buttons are read through a null container.
        ASSERT_NE(hire, nullptr);
        EXPECT_TRUE(hire->cashHireButton->gameObject().activeSelf());
        EXPECT_FALSE(hire->gemsHireButton->gameObject().activeSelf());
        EXPECT_FALSE(hire->rvHireButton->gameObject().activeSelf());
    }
    // Clearing the flag and refreshing must bring both offers back, so hiding them leaves no
    // lasting state in the packer row.
    FTUEManager::Instance()->ftueIsBeingShown = false;
    packer.UpdateUIElements();
    EXPECT_TRUE(packer.hireWorkersUIElementsContainer->gemsHireButton->gameObject().activeSelf());
    EXPECT_TRUE(packer.hireWorkersUIElementsContainer->rvHireButton->gameObject().activeSelf());
}

TEST_F(CountedRowsRestaurantTest, DronesAreHiredUpToTheirMostAndAVideoBeyondHiresNothing) {
    CountedDroneRow& drone = Shown<CountedDroneRow>(CountedDroneRow::UpgradeType::HireDrones);
    DroneDatas& fleet = save->droneDatas;
    fleet.numberOfDroneHired = 0;
    drone.UpdateUIElements();
    EXPECT_EQ(drone.upgradeUIElementWithProgressBar->descriptionText->text(), "HIRE DRONE<br>0/4");
    // The wallet holds exactly the first drone's price, so the purchase must go through at
    // equality and leave 0.
    wallet->SetCashCount(fleet.dronCosts[0]);
    drone.UpgradeOrBuyButtonClicked();
    EXPECT_EQ(fleet.numberOfDroneHired, 1);
    EXPECT_EQ(wallet->CashCount(), 0.0);
    // Calls the reward handler directly, as if a video had been watched to its end. The hire costs
    // no cash and reports one event.
    drone.OnAdSuccessfullyWatched(true);
    EXPECT_EQ(fleet.numberOfDroneHired, 2);
    EXPECT_EQ(Events("rv:hire_drone"), 1);

    fleet.numberOfDroneHired = fleet.maxDronesCanBeHired;
    drone.UpdateUIElements();
    EXPECT_EQ(Cost(drone), "MAX");
    // The offer is hidden through the button's parent, so it is the parent's own active state that
    // is read.
    EXPECT_FALSE(drone.adHireButton->transform().parent()->gameObject().activeSelf());
    // With this much cash, only the limit on drones can refuse the purchase; the unchanged balance
    // then shows that nothing was charged.
    wallet->SetCashCount(1e9);
    drone.OnAdSuccessfullyWatched(true);
    drone.UpgradeOrBuyButtonClicked();
    EXPECT_EQ(fleet.numberOfDroneHired, fleet.maxDronesCanBeHired);
    EXPECT_EQ(wallet->CashCount(), 1e9);
    // The count is still 1 from the earlier video: an answer beyond the limit reports no event
    // either.
    EXPECT_EQ(Events("rv:hire_drone"), 1);
}

TEST_F(CountedRowsRestaurantTest, WithNoVideoReadyTheOffersShowTheNoticeAndChangeNothing) {
    CountedSeatRow& seat = Shown<CountedSeatRow>(CountedSeatRow::UpgradeType::SeatUnlock);
    // Counts are noted before each press and compared afterwards, so the test does not rely on the
    // new game's starting numbers.
    const std::int32_t seats = save->seatsSaveData.seatUnlockedCount;
    // The scene's ad bridge has no SDK behind it: no video is ready.
    seat.UnlockSeatWithRVButtonClicked();
    CountedPackerRow& packer = Shown<CountedPackerRow>(CountedPackerRow::UpgradeType::HireDiningWorkers);
    const std::int32_t packers = save->packingAreaDatas.diningPackingWorkersHiredCount;
    packer.hireWorkersUIElementsContainer->HireWithRVButtonClicked();
    // One frame passes before anything is read, so work left for the next frame by either press is
    // included.
    world->StepFrame();
    EXPECT_EQ(save->seatsSaveData.seatUnlockedCount, seats);
    EXPECT_EQ(save->packingAreaDatas.diningPackingWorkersHiredCount, packers);
    EXPECT_EQ(Events("rv:add_seats"), 0);
    const NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance();
    // The notice is read through this pointer on the next line, so the test must stop here if
    // there is none.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->notEnoughMoneyText->text(), "AD Not Available!");
}

}  // namespace
}  // namespace Game
