/*
 * Checks what popups show and grant for the thing they were opened for: a machine index, the food
 * produced so far, the next seat's price, or a busload of customers. The tests use the scene's own
 * popups, reached through RvManager, and call their set-up methods or open them before reading the
 * texts. Some of the state involved is static, namely the auto production time, the current popup
 * index and the tutorial hook, so it outlives a single popup. The last test follows the bus frame
 * by frame from its start to the end of its path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/GlobalVariablesContainer.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/SeatsManager.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/upgrades/rv/AddSeatRV.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/BusController.h"
#include "game/upgrades/rv/GetCustomersPopUp.h"
#include "game/upgrades/rv/MysteriousInvestorPopUp.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/game/upgrades/RvAds.h"

namespace Game {
namespace {

// What the scene's popups show for what they are set up for.
class RvPopupSetUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.Launch();
        rv = RvManager::Instance();
        rv->StopAllRoutines();
    }
    // The time is static and the text test sets it to 60 for one row, so it is put back to 300
    // here; otherwise later tests in the same process would inherit the short time.
    void TearDown() override { ManagerCharacter::AUTO_PRODUCTION_MAX_TIME = 300.0f; }

    Testing::KitchenWorld k;
    RvManager* rv = nullptr;
};

TEST_F(RvPopupSetUpTest, AutoProductionAndSupplyTextsByMachine) {
    auto& autoProduction = *rv->autoProductionRvPopup->GetComponent<AutoProductionRvPopup>();
    auto& supplies = *rv->unlimitedSuppliesPopUp->GetComponent<UnlimitedSuppliesPopUp>();
    // The rows run in order on the same two popups, and the order matters: the row for index 12
    // expects exactly the strings left by the row for index 6. Even its 300 seconds do not turn "1
    // MIN" back into "5 MIN", which shows that nothing was rewritten.
    const struct {
        int index;
        float autoSeconds;
        const char* autoTitle;
        const char* autoText;
        const char* supplyTitle;
        const char* supplyText;
    } cases[] = {
        {0, 300.0f, "BURGERS AUTO PRODUCTION", "Machine produces Burgers automatically for <color #48BC00>5 MIN</color>",
         "UNLIMITED BURGER SUPPLIES", "Get Unlimited Supply For <br><color #48BC00>Burger Machine For 5 Min.</color>"},
        {2, 300.0f, "CHICKEN NUGGETS AUTO PRODUCTION",
         "Machine produces ChickenNuggets automatically for <color #48BC00>5 MIN</color>", "UNLIMITED NUGGET SUPPLIES",
         "Get Unlimited Supply For <br><color #48BC00>Nugget Machine For 5 Min.</color>"},
        {8, 300.0f, "COFFEE AUTO PRODUCTION", "Machine produces Coffees automatically for <color #48BC00>5 MIN</color>",
         "UNLIMITED COFFEE SUPPLIES", "Get Unlimited Supply For <br><color #48BC00>Coffee Machine For 5 Min.</color>"},
        {9, 300.0f, "MILKSHAKES AUTO PRODUCTION",
         "Machine produces Milkshakes automatically for <color #48BC00>5 MIN</color>", "UNLIMITED MILKSHAKE SUPPLIES",
         "Get Unlimited Supply For <br><color #48BC00>Milkshake Machine For 5 Min.</color>"},
        // The tutorial's minute names the fries whatever the machine.
        {6, 60.0f, "FRIES AUTO PRODUCTION", "Machine produces Fries automatically for <color #48BC00>1 MIN</color>",
         "UNLIMITED TACOS SUPPLIES", "Get Unlimited Supply For <br><color #48BC00>Tacos Machine For 5 Min.</color>"},
        // Outside 0 to 9 the texts stay as they were.
        {12, 300.0f, "FRIES AUTO PRODUCTION", "Machine produces Fries automatically for <color #48BC00>1 MIN</color>",
         "UNLIMITED TACOS SUPPLIES", "Get Unlimited Supply For <br><color #48BC00>Tacos Machine For 5 Min.</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Must be set before the popup is modified, because the text derives its minutes from it:
        // 300 seconds read as 5 MIN and 60 as 1 MIN. The supply text says 5 Min. either way.
        ManagerCharacter::AUTO_PRODUCTION_MAX_TIME = c.autoSeconds;
        autoProduction.ModifyPopupForTappedManager(c.index);
        // The index is stored even when it is out of range and the texts are left alone, as with
        // 12.
        EXPECT_EQ(AutoProductionRvPopup::currRvpopUpIndex, c.index);
        EXPECT_EQ(autoProduction.titleText->text(), c.autoTitle);
        EXPECT_EQ(autoProduction.descriptionText->text(), c.autoText);
        supplies.ModifyPopupForSupply(c.index);
        EXPECT_EQ(supplies.titleText->text(), c.supplyTitle);
        EXPECT_EQ(supplies.descriptionText->text(), c.supplyText);
        // Pictures are compared only for indices 0 to 9. Both popups take the same sprite, built
        // from the machine's name and "IconL0".
        if (c.index < 10) {
            const std::string picture = GlobalVariablesContainer::GetMachineName(c.index) + "IconL0";
            EXPECT_EQ(autoProduction.machineImage->sprite(), picture);
            EXPECT_EQ(supplies.supplyImage->sprite(), picture);
        }
    }
}

// The machine is fixed when the video is asked for, not when it is answered. Between the two the
// popup is pointed at machine 3, yet the answer must start machine 0.
TEST_F(RvPopupSetUpTest, AutoProductionGrantsTheMachineTheVideoWasAskedFor) {
    Testing::RvAds ads(*k.world);
    ads.SetMode(Testing::RvAds::Mode::Manual);
    std::vector<std::int32_t> started;
    // Declared after `started`, so the subscription object is destroyed before the vector its
    // lambda writes to.
    Engine::Subscription listening =
        AutoProductionRvPopup::OnAutoProductionStart.Subscribe([&](std::int32_t index) { started.push_back(index); });
    rv->OpenAutoProductionRvPopup(0);
    auto& popup = *rv->autoProductionRvPopup->GetComponent<AutoProductionRvPopup>();
    k.world->StepFrame();
    popup.videoButton->onClick.Invoke();
    k.world->Advance(0.3f);
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "gone as the video starts";
    rv->OpenAutoProductionRvPopup(3);  // another manager tapped during the video
    ASSERT_TRUE(ads.Watch());
    k.world->Advance(0.5f);
    // Exactly one start, for index 0: neither reopening the popup for machine 3 nor the answer may
    // start machine 3.
    EXPECT_EQ(started, (std::vector<std::int32_t>{0}));
    auto* burger = FoodProductionManager::Instance()->Machine(FoodType::Burger)->foodProductionMachineButton.Get();
    EXPECT_TRUE(burger->autoProductionTemporary);
    EXPECT_EQ(AutoProductionRvPopup::currRvpopUpIndex, 3) << "the popup still shows machine 3";

    // The tutorial's free button: no gems, no event, its hook once.
    int hooked = 0;
    // Works once: the two clicks below both start a machine, but only the first reaches the hook.
    // They use the current index, so 3 is added twice after the video's 0.
    AutoProductionRvPopup::AfterAutoProductionStartFTUE = [&] { ++hooked; };
    popup.FreeButtonClicked();
    popup.FreeButtonClicked();
    EXPECT_EQ(started, (std::vector<std::int32_t>{0, 3, 3}));
    EXPECT_EQ(hooked, 1);
}

TEST_F(RvPopupSetUpTest, TheInvestorPaysTwentyFiveAPieceOfFoodAtLeastTen) {
    // The reward is food times 25 with a floor of 10. No food gives 0 and is raised to 10, and 4
    // pieces give 100. A hundred million pieces give 2500000000, above the 32-bit maximum of
    // 2147483647, so the product has to be computed in a wider type.
    EXPECT_EQ(MysteriousInvestorPopUp::RewardFor(0, 25), 10);
    EXPECT_EQ(MysteriousInvestorPopUp::RewardFor(4, 25), 100);
    EXPECT_EQ(MysteriousInvestorPopUp::RewardFor(100000000, 25), 2500000000) << "no 32-bit wrap";
    k.save->totalFoodProduced = 4;
    rv->OpenMysteriousInvestorPopup();
    auto& investor = *rv->mysteriousInvestorRvPopup->GetComponent<MysteriousInvestorPopUp>();
    // Asserted before the loop, because a loop over an empty list would pass without checking a
    // single text.
    ASSERT_EQ(investor.rewardTexts.size(), 3u);
    for (const auto& text : investor.rewardTexts) EXPECT_EQ(text->text(), ValuesCalculator::GetFormattedEconomyValue(100, false));
    EXPECT_EQ(investor.gemsCost, 15) << "the scene's diamond cost";
}

TEST_F(RvPopupSetUpTest, TheSeatOfferShowsThePriceOfTheNextSeat) {
    SeatsManager& seats = *SeatsManager::Instance();
    // Read before the popup opens and formatted with the same function as the popup's text, so the
    // test does not depend on the actual price.
    const double price = static_cast<double>(seats.GetSeatUpgradeCost());
    rv->OpenAddSeatRVPopUp();
    auto& popup = *rv->addSeatRVPopUp->GetComponent<AddSeatRV>();
    EXPECT_EQ(popup.messageText->text(), "Not Enough Cash!<br>You need <color=#55B400>" +
                                             ValuesCalculator::GetFormattedEconomyValue(price, false) +
                                             "</color> Cash for next Seat");
    EXPECT_FALSE(popup.gemsButton);
}

TEST_F(RvPopupSetUpTest, TheBusLetsItsCustomersOutASecondApartAndDrivesOn) {
    auto& bus = *k.world->FindObjectOfType<BusController>(true);
    const Engine::Vector3 door = bus.customerSpawnPoint->transform().position();
    // Starts out holding the customers already in the restaurant, so only later arrivals can count
    // as coming from the bus.
    std::set<const Customer*> seen;
    for (const Customer* customer : k.world->FindObjectsOfType<Customer>(true)) seen.insert(customer);
    // Customers that appeared at the bus's door since the last look.
    auto newAtDoor = [&] {
        int count = 0;
        for (const Customer* customer : k.world->FindObjectsOfType<Customer>(true))
            if (seen.insert(customer).second && Engine::Vector3::Distance(customer->transform().position(), door) < 0.5f)
                count += customer->isBusRvCustomers ? 1 : 100;
        return count;
    };
    const struct {
        int customers;
        std::vector<float> drops;  // seconds after the stop
        float drivesOnAt;
    } cases[] = {{3, {0.0f, 1.0f, 2.0f}, 3.5f}, {0, {}, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customers);
        bus.customerCount = c.customers;
        bus.gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(bus.splineFollower->speed(), BusController::DriveSpeed);
        // The flag turns true on arrival, while customers are still to come, so it marks time zero
        // for the drops. The limit of 2000 frames makes a bus that never arrives fail instead of
        // hanging the test.
        for (int frames = 0; !bus.customersDropped && frames < 2000; ++frames) k.world->StepFrame();
        ASSERT_TRUE(bus.customersDropped) << "reached its stop";
        EXPECT_GE(bus.splineFollower->GetPercent(), bus.stopPoint);
        std::vector<float> drops;
        float t = 0.0f;
        // Time is counted in whole frames and the door is looked at before each step, so a
        // customer let out on arrival is recorded at 0. The 6 second limit ends the wait if the
        // bus never drives on.
        for (; t < 6.0f && bus.splineFollower->speed() != BusController::DriveSpeed; t += Testing::KitchenWorld::Frame) {
            EXPECT_LT(bus.splineFollower->speed(), 0.001f) << "standing";
            for (int n = newAtDoor(); n > 0; --n) drops.push_back(t);
            k.world->StepFrame();
        }
        // Has to stop the test on a mismatch, since the next loop indexes the expected times by
        // the recorded ones.
        ASSERT_EQ(drops.size(), c.drops.size()) << "bus customers at its door";
        for (std::size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i], c.drops[i], 0.05f) << i;
        EXPECT_NEAR(t, c.drivesOnAt, 0.05f) << "drives on";
        // Long enough for the rest of the path. The bus must have deactivated itself by then,
        // because the next row starts it by activating it again.
        k.world->Advance(10.0f);
        EXPECT_FALSE(bus.gameObject().activeSelf()) << "gone at the end of its path";
    }
}

}  // namespace
}  // namespace Game
