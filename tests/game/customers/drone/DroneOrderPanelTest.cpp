/*
 * Checks the cards of the drone order panel against the save data and the wallet behind them. A
 * test brings the save or the world into some state, opens or refreshes the panel, calls a card's
 * handler and reads back texts, records, cash and gems. A request for a video parks its callback
 * in pendingAd, and the test answers it later with true or false, so press and answer are separate
 * steps. Cards are looked up again after a refresh, because the set on display follows the state.
 * Claims are given the length of the shrink animation before their result is read.
 */
#include "tests/game/customers/drone/DroneWorld.h"

#include "engine/testing/LogCapture.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/DateTime.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Game::DroneTesting {
namespace {

using Completed = DDOrderCompletedUIElementsContainer;
using InDelivery = DDInDeliveryOrderUIElementsContainer;
using NewOrder = DDNewOrderUIElementsContainer;
using NextOrder = DDNextOrderInUIElementsContainer;
using NoDrone = DDNoDroneAvailableUIElemensContainer;

// Null lines and lines without a count text are left out, so a missing text shows up as a shorter
// list in the comparison.
std::vector<std::string> DroneLineTexts(const OrderLineElements::List& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines)
        if (line && line->orderCountText) texts.push_back(line->orderCountText->text());
    return texts;
}

// The reward is set directly and is not worked out from the two burgers. Records used together
// need different ids, because a claim finds its record by id.
CharacterOrders DroneRecord(std::string id, double reward, bool vip = false) {
    CharacterOrders record;
    record.orders = DriveThruTesting::MakeOrder({{FoodType::Burger, 2}}, std::move(id));
    record.cashRewardWhenCompleted = reward;
    record.vipCharacter = vip;
    return record;
}

class DroneOrderPanelTest : public ::testing::Test {
protected:
    // Writes straight into the save, which does not redraw anything, hence the refresh by hand.
    void Records(std::vector<CharacterOrders> records) {
        corner.Records() = std::move(records);
        corner.panel->UpdateUIs();
    }
    // Looks the card up anew on each call, so an index refers to what is shown now and shifts when
    // an earlier record is claimed. An index past the end throws.
    Completed& Card(std::size_t index) { return *corner.Shown<Completed>().at(index); }
    double Cash() const { return corner.wallet->CashCount(); }
    // The added 0.05 s carries the world safely past the end of the animation, so that the steps
    // waiting for it have run.
    void Shrink() { corner.world->Advance(Completed::ShrinkSeconds + 0.05f); }
    int Events(const std::string& id) {
        int count = 0;
        // The comparison adds 1 for an exact match of the id and 0 otherwise.
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*corner.world)) count += e.eventId == id;
        return count;
    }
    Engine::Testing::LogCapture log;
    DroneWorld corner;
};

TEST_F(DroneOrderPanelTest, ANewSetHoldsFourOffersWithDistinctPortraitsTheFourthAVip) {
    ASSERT_EQ(corner.Offers().size(), 4u) << "a save with nothing offered gets a set at start";
    std::set<std::int32_t> portraits;
    for (std::size_t i = 0; i < 4; ++i) {
        const CharacterOrders& offer = corner.Offers()[i];
        portraits.insert(offer.characterIconIndex);
        EXPECT_EQ(offer.vipCharacter, i == 3);
        EXPECT_EQ(offer.characterBGIconIndex, i == 3 ? 3 : 0);
        EXPECT_FALSE(offer.orders.foodOrders.empty());
        // An offer stores no reward. The card works the amount out for display, and the record
        // gets its own on completion.
        EXPECT_EQ(offer.cashRewardWhenCompleted, 0.0);
    }
    EXPECT_EQ(portraits.size(), 4u);

    corner.Hire();
    corner.OpenTab();
    ASSERT_EQ(corner.Shown<NewOrder>().size(), 1u);
    NewOrder& card = *corner.Shown<NewOrder>()[0];
    const auto itemsOf = [&](std::size_t i) {
        return static_cast<float>(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(&corner.Offers()[i].orders));
    };
    EXPECT_EQ(card.currentOrderIndex, 0);
    EXPECT_TRUE(card.acceptButton->gameObject().activeSelf());
    EXPECT_FALSE(card.acceptWithADButton->gameObject().activeSelf());
    EXPECT_EQ(card.characterIconBG->sprite(), "regularBg");
    EXPECT_EQ(card.newOrderUICharactersButtons[0]->characterIconBG->sprite(), "selected0");
    EXPECT_EQ(card.newOrderUICharactersButtons[3]->characterIconBG->sprite(), "unselected3");
    // A regular offer shows 3 per item. The VIP further down shows 9 per item, three times as
    // much.
    EXPECT_EQ(card.cashCountText->text(), "+" + ValuesCalculator::GetFormattedEconomyValue(3.0f * itemsOf(0), true));
    EXPECT_EQ(card.characterIcon->sprite(), "face" + std::to_string(corner.Offers()[0].characterIconIndex));

    card.LeftArrowClicked();  // wraps to the VIP
    EXPECT_EQ(card.currentOrderIndex, 3);
    EXPECT_FALSE(card.acceptButton->gameObject().activeSelf());
    EXPECT_TRUE(card.acceptWithADButton->gameObject().activeSelf());
    EXPECT_EQ(card.characterIconBG->sprite(), "vipBg");
    EXPECT_EQ(card.newOrderUICharactersButtons[3]->characterIconBG->sprite(), "selected3");
    EXPECT_EQ(card.newOrderUICharactersButtons[0]->characterIconBG->sprite(), "unselected0");
    EXPECT_EQ(card.cashCountText->text(), "+" + ValuesCalculator::GetFormattedEconomyValue(9.0f * itemsOf(3), true));
    // Right from the last offer, index 3, wraps round to 0.
    card.RightArrowClicked();
    EXPECT_EQ(card.currentOrderIndex, 0);
    // The handler is attached to the button's event here, so the click below reaches
    // SwitchCharacter through the button and not by a direct call.
    card.newOrderUICharactersButtons[2]->OnButtonClickEvent.AddPersistent([&card] { card.SwitchCharacter(2); });
    card.newOrderUICharactersButtons[2]->ButtonClicked();
    EXPECT_EQ(card.currentOrderIndex, 2);
}

TEST_F(DroneOrderPanelTest, AcceptingOfferTwoClearsTheOthersAndItsCompletionMakesTheNextSetAtOnce) {
    DroneMover& drone = corner.Hire();
    corner.OpenTab();
    // Offers are drawn at random, so the food is fixed here to make the numbers known: 3 items at
    // 3 each give the 9 checked below.
    corner.Offers()[2].orders.foodOrders = {{FoodType::Burger, 2}, {FoodType::Fries, 1}};
    // Has to be a copy taken before the accept, which empties the list of offers.
    const CharacterOrders chosen = corner.Offers()[2];
    NewOrder& card = *corner.Shown<NewOrder>()[0];
    card.SwitchCharacter(2);
    const int refreshes = corner.loads->refreshes;
    card.AcceptButtonClicked();
    EXPECT_TRUE(corner.Channel().orderAccepted);
    EXPECT_EQ(corner.Channel().acceptedOrder, chosen);
    EXPECT_TRUE(corner.Offers().empty());
    EXPECT_GT(corner.loads->refreshes, refreshes);
    EXPECT_FALSE(corner.popUp->activeSelf());
    ASSERT_EQ(corner.Shown<InDelivery>().size(), 1u);
    // A line reads landed/ordered, with one line per kind of food.
    EXPECT_EQ(DroneLineTexts(corner.Shown<InDelivery>()[0]->instantiatedUIPrefabs), (std::vector<std::string>{"0/2", "0/1"}));
    EXPECT_EQ(corner.Shown<InDelivery>()[0]->cashCountText->text(), "+9 ");
    EXPECT_FALSE(corner.panel->AcceptOrderClicked(chosen)) << "a second accept of a stale card changes nothing";

    corner.Land(FoodType::Burger);
    InDelivery& going = *corner.Shown<InDelivery>()[0];
    EXPECT_EQ(DroneLineTexts(going.instantiatedUIPrefabs), (std::vector<std::string>{"1/2", "0/1"}));
    EXPECT_EQ(going.totalFoodDeliveredText->text(), "Delivery: 1/3");
    // One of three items is shown as 0.33, cut to two decimals. An unrounded third would fail this
    // comparison.
    EXPECT_FLOAT_EQ(going.porgressBar->fillAmount(), 0.33f);
    corner.Land(FoodType::Burger);
    corner.Land(FoodType::Fries);
    // Just past the half second between the last landing and the grab. The record, the new offers
    // and the count of completed orders come with the grab, not with the drone's return.
    corner.world->Advance(0.6f);
    ASSERT_TRUE(drone.pickedUpStackOfFood);
    ASSERT_EQ(corner.Records().size(), 1u);
    EXPECT_DOUBLE_EQ(corner.Records()[0].cashRewardWhenCompleted, 9.0);
    EXPECT_EQ(corner.Records()[0].orders, chosen.orders);
    EXPECT_FALSE(corner.Channel().orderAccepted);
    EXPECT_EQ(corner.Offers().size(), 4u);
    EXPECT_EQ(corner.panel->completedCount(), 1);
    EXPECT_EQ(corner.Shown<Completed>().size(), 1u);
    EXPECT_EQ(corner.Shown<NoDrone>().size(), 1u) << "the only drone is away";
    EXPECT_FALSE(corner.popUp->activeSelf());
    EXPECT_TRUE(corner.marks[1]->activeSelf()) << "the completed record lights the drone mark";
}

TEST_F(DroneOrderPanelTest, TheVipAfterAVideoCompletesAtThreeTimesAndTheGemsClaimPaysFifteenTimesTheBase) {
    corner.Hire();
    corner.OpenTab();
    // Two burgers at 3 each make a base of 6. The VIP factor gives 18, and the three claims then
    // offer 18, 54 and 90.
    corner.Offers()[3].orders.foodOrders = {{FoodType::Burger, 2}};
    NewOrder& card = *corner.Shown<NewOrder>()[0];
    card.SwitchCharacter(3);
    card.AcceptWithAdButtonClicked();
    ASSERT_TRUE(corner.pendingAd);
    // The exchange empties pendingAd before the callback runs, so a request can be answered once
    // and the next one starts from an empty slot.
    std::exchange(corner.pendingAd, nullptr)(false);
    EXPECT_EQ(corner.messages->Shown(), "AD Not Available!");
    EXPECT_FALSE(corner.Channel().orderAccepted);
    EXPECT_FALSE(card.gameObject().activeSelf()) << "the card hides itself after either answer";
    EXPECT_EQ(Events("rv:drone_delivery_vip_customer"), 0);

    // The card hid itself after the answer, so the panel must be refreshed before a card can be
    // found again. The refused offer is still there to be chosen.
    corner.panel->UpdateUIs();
    NewOrder& again = *corner.Shown<NewOrder>()[0];
    again.SwitchCharacter(3);
    again.AcceptWithAdButtonClicked();
    std::exchange(corner.pendingAd, nullptr)(true);
    EXPECT_TRUE(corner.Channel().orderAccepted);
    EXPECT_TRUE(corner.Channel().acceptedOrder.vipCharacter);
    EXPECT_EQ(Events("rv:drone_delivery_vip_customer"), 1);
    corner.LandAll();
    corner.world->Advance(0.6f);
    ASSERT_EQ(corner.Records().size(), 1u);
    EXPECT_DOUBLE_EQ(corner.Records()[0].cashRewardWhenCompleted, 18.0) << "3 per item, 2 items, x3";

    Completed& done = Card(0);
    EXPECT_EQ(done.characterIconBG->sprite(), "vipBg");
    EXPECT_EQ(done.cashCountText->text(), "+18 ");
    EXPECT_EQ(done.claim1xText->text(), "18 ");
    EXPECT_EQ(done.claim3xText->text(), "54 ");
    EXPECT_EQ(done.claim5xText->text(), "90 ");
    corner.wallet->SetGemsCount(15);
    // Despite its name, this handler pays five times the record: 5 x 18 = 90 on top of the 100 at
    // the start. It also uses up the 15 gems.
    done.Claim2xButtonClicked();
    Shrink();
    EXPECT_DOUBLE_EQ(Cash(), 100.0 + 15.0 * 6.0);
    EXPECT_EQ(corner.wallet->GemsCount(), 0);
    EXPECT_EQ(Events("gems:drone_delivery_5x_reward"), 1);
}

TEST_F(DroneOrderPanelTest, ClaimsInAnyOrderPayEachRecordOnceAndNoVideoChangesNothing) {
    // The rewards 1, 2 and 4 differ, so the final sum tells which record was paid at which rate.
    Records({DroneRecord("a", 1), DroneRecord("b", 2), DroneRecord("c", 4)});
    Card(0).Claim3xButtonClicked();
    std::exchange(corner.pendingAd, nullptr)(false);
    Shrink();
    EXPECT_EQ(corner.Records().size(), 3u);
    EXPECT_DOUBLE_EQ(Cash(), 100.0);

    // The second press comes while the card is still shrinking and must not pay again. The last
    // card is claimed first, which leaves the indexes of the other two unchanged.
    Card(2).Claim1xButtonClicked();
    Card(2).Claim1xButtonClicked();
    Shrink();
    // Index 0 is still record "a", which pays 3 x 1. Once it is gone, index 0 is "b", which pays
    // 2. With the 4 from "c" the wallet ends at 109.
    Card(0).Claim3xButtonClicked();
    std::exchange(corner.pendingAd, nullptr)(true);
    Shrink();
    EXPECT_EQ(Events("rv:drone_delivery_3x_reward"), 1);
    Card(0).Claim1xButtonClicked();
    Shrink();
    EXPECT_TRUE(corner.Records().empty());
    EXPECT_DOUBLE_EQ(Cash(), 100.0 + 4.0 + 3.0 + 2.0);
    EXPECT_EQ(corner.panel->claimedCount(), 3);
    // The id has already been claimed and removed, so a late claim is refused.
    EXPECT_FALSE(corner.panel->ClaimReward("a", 1));
}

struct WordsCase {
    float seconds;
    const char* text;
};

TEST(DroneTimeTextTest, TheNoDroneCardTellsTheTimeInWords) {
    // Fractions are dropped and seconds of zero are left out, as in 3600 and 3900. Zero minutes
    // stay when hours and seconds surround them: 3605 is 1 hour, 0 minutes and 5 seconds. 7325.5
    // is 2 x 3600 + 2 x 60 + 5.5, and the half second is lost.
    for (const WordsCase c : {WordsCase{3605.0f, "1 Hour 0 Minute 5 Seconds"}, WordsCase{121.0f, "2 Minutes 1 Second"},
                              WordsCase{45.0f, "45 Seconds"}, WordsCase{3900.0f, "1 Hour 5 Minutes"},
                              WordsCase{120.0f, "2 Minutes"}, WordsCase{3600.0f, "1 Hour"},
                              WordsCase{7325.5f, "2 Hours 2 Minutes 5 Seconds"}, WordsCase{65.0f, "1 Minute 5 Seconds"},
                              WordsCase{0.6f, "0 Seconds"}, WordsCase{1.0f, "1 Second"}})
        EXPECT_EQ(NoDrone::TimeInWords(c.seconds), c.text) << c.seconds;
    // Short times are bare seconds, rounded down. 61 becomes minutes and seconds, and 3723 = 3600
    // + 2 x 60 + 3 also gets hours. A negative time reads as 0.
    for (const WordsCase c : {WordsCase{30.0f, "30"}, WordsCase{59.9f, "59"}, WordsCase{61.0f, "01:01"},
                              WordsCase{3723.0f, "01:02:03"}, WordsCase{-2.0f, "0"}})
        EXPECT_EQ(NextOrder::RemainingText(c.seconds), c.text) << c.seconds;
}

TEST_F(DroneOrderPanelTest, TheNoDroneCardCountsDownToTheFirstDroneAndHidesWhenItEnds) {
    corner.Hire();
    corner.AcceptWith({{FoodType::Burger, 1}});
    corner.Land(FoodType::Burger);
    corner.world->Advance(0.6f);
    corner.OpenTab();
    ASSERT_EQ(corner.Shown<NoDrone>().size(), 1u);
    NoDrone& card = *corner.Shown<NoDrone>()[0];
    DroneMover& drone = *corner.manager->dronesOutForDelivery.front();
    // Overwriting the countdown makes the text independent of the delivery time. One frame later
    // it is still above 65 s, which reads as 1 minute 5 seconds.
    drone.elapsedTime = 65.5f;
    corner.world->StepFrame();
    EXPECT_EQ(card.noDroneText->text(), "Next Drone availabe in<br><color=red>1 Minute 5 Seconds");
    corner.wallet->SetGemsCount(9);
    EXPECT_FALSE(card.gemsButton->IsInteractable());
    corner.wallet->SetGemsCount(10);
    EXPECT_TRUE(card.gemsButton->IsInteractable());

    // Without a video the drone stays out; with one it is back at once.
    card.ADSkipButtonPressed();
    std::exchange(corner.pendingAd, nullptr)(false);
    EXPECT_EQ(corner.manager->dronesOutForDelivery.size(), 1u);
    EXPECT_EQ(corner.messages->Shown(), "AD Not Available!");

    // The 0.6 s run past the end of this countdown, but the drone is still flying. The card hides
    // itself, yet the refresh below shows it again because no drone is back.
    drone.elapsedTime = 0.5f;
    corner.world->Advance(0.6f);
    EXPECT_EQ(card.noDroneText->text(), "All Drones Out For Delivery!");
    EXPECT_FALSE(card.gameObject().activeSelf());

    corner.panel->UpdateUIs();
    NoDrone& shown = *corner.Shown<NoDrone>().at(0);
    shown.ADSkipButtonPressed();
    std::exchange(corner.pendingAd, nullptr)(true);
    EXPECT_TRUE(corner.manager->dronesOutForDelivery.empty());
    EXPECT_EQ(Events("rv:drone_delivery_skip_wait"), 1);
    EXPECT_EQ(corner.Shown<NewOrder>().size(), 1u);
}

TEST(DroneNextOrderTest, AnOldWaitMakesFourOffersWhenEnabledAndAFreshOneCountsDown) {
    Engine::Testing::LogCapture log;
    const auto run = [](double secondsAgo, const std::string& text) {
        AllSaveDatas starting = DroneWorld::Starting(1);
        DroneWorld* made = nullptr;
        // Held by pointer so that this world can be built after the probe has been destroyed.
        std::unique_ptr<DroneWorld> corner;
        {
            // The wait began `secondsAgo` before the world's own clock.
            DroneWorld probe;
            starting.droneDeliveryOrder.nextOrderWaiting = true;
            // The start of the wait is reckoned from a world's clock, not from the machine's. The
            // exact "30s" expected below relies on the next world starting at the same clock time.
            starting.droneDeliveryOrder.activatedDateTime = Engine::TextFormat::FormatRoundTrip(
                probe.world->clock().Now() - Engine::TimeSpan::FromSeconds(secondsAgo));
        }
        corner = std::make_unique<DroneWorld>(starting);
        made = corner.get();
        EXPECT_TRUE(made->Offers().empty()) << "the wait keeps the offers back";
        EXPECT_TRUE(made->popUp->activeSelf());
        // Before this the offers are still held back even for a wait of 70 s. Opening the tab is
        // what ends an overdue wait.
        made->OpenTab();
        // An empty text stands for the case in which the wait is already over.
        if (text.empty()) {
            EXPECT_EQ(made->Offers().size(), 4u) << secondsAgo;
            EXPECT_FALSE(made->Channel().nextOrderWaiting);
            EXPECT_EQ(made->Shown<NewOrder>().size(), 1u);
            return;
        }
        ASSERT_EQ(made->Shown<NextOrder>().size(), 1u);
        EXPECT_EQ(made->Shown<NextOrder>()[0]->nextOrderInText->text(), text);
        // The wait lasts a minute, of which 30 s are left, so 31 s bring the offers while the tab
        // stays open.
        made->world->Advance(31.0f);
        EXPECT_EQ(made->Offers().size(), 4u) << "the minute is up";
        EXPECT_EQ(made->Shown<NewOrder>().size(), 1u);
    };
    run(70.0, "");
    run(30.0, "Next order available in <color=#F7A800>30s");
}

TEST(DroneNextOrderTest, AnUnreadableWaitEndsAtOnceAndAVideoSkipsIt) {
    Engine::Testing::LogCapture log;
    AllSaveDatas starting = DroneWorld::Starting(1);
    starting.droneDeliveryOrder.nextOrderWaiting = true;
    // Text that cannot be read as a time must count as a finished wait. Otherwise the panel could
    // hold the offers back for good.
    starting.droneDeliveryOrder.activatedDateTime = "yesterday";
    {
        DroneWorld broken(starting);
        broken.OpenTab();
        EXPECT_EQ(broken.Offers().size(), 4u);
        // Replaces the bad text with the current clock time, so the next world loads with a wait
        // that has just begun.
        starting.droneDeliveryOrder.activatedDateTime = Engine::TextFormat::FormatRoundTrip(broken.world->clock().Now());
    }
    DroneWorld fresh(starting);
    fresh.OpenTab();
    ASSERT_EQ(fresh.Shown<NextOrder>().size(), 1u);
    NextOrder& card = *fresh.Shown<NextOrder>()[0];
    card.SkipButtonClicked();
    std::exchange(fresh.pendingAd, nullptr)(false);
    EXPECT_TRUE(fresh.Offers().empty());
    EXPECT_EQ(fresh.messages->Shown(), "AD Not Available!");
    // The refused video left the wait and its card in place, so the same card can ask again.
    card.SkipButtonClicked();
    std::exchange(fresh.pendingAd, nullptr)(true);
    EXPECT_EQ(fresh.Offers().size(), 4u);
}

TEST(DroneLoadedStateTest, PortraitsOutsideTheListsReadAsZeroAndFewerPortraitsMayRepeat) {
    Engine::Testing::LogCapture log;
    AllSaveDatas starting = DroneWorld::Starting(0);
    CharacterOrders odd = DroneRecord("x", 5);
    // 40 lies past the end of the portrait list and -1 before its start. Loading must set both to
    // 0, since the values serve as indexes.
    odd.characterIconIndex = 40;
    odd.characterBGIconIndex = -1;
    starting.droneDeliveryOrder.completedCharacterOrders = {odd};
    DroneWorld corner(starting);
    ASSERT_EQ(corner.Records().size(), 1u);
    EXPECT_EQ(corner.Records()[0].characterIconIndex, 0);
    EXPECT_EQ(corner.Records()[0].characterBGIconIndex, 0);
    EXPECT_TRUE(corner.marks[1]->activeSelf()) << "a loaded record lights the drone mark";

    // Two portraits cannot give four offers a different face each, so the generator has to allow
    // repeats and still make four valid offers.
    corner.globals->newOrderUICharacterIcons.resize(2);
    corner.panel->GenerateRandomOrders();
    ASSERT_EQ(corner.Offers().size(), 4u);
    for (const CharacterOrders& offer : corner.Offers()) EXPECT_LT(offer.characterIconIndex, 2);
}

}  // namespace
}  // namespace Game::DroneTesting
