/*
 * Tests the drive-thru panel: one status card for the window, followed by a card for each
 * completed order that waits to be claimed. Orders move from the waiting car through accepting and
 * delivery into the saved records, and a claim pays out and removes the record once the card has
 * shrunk. The tests change the records or the waiting order directly, then compare the cards, the
 * wallet, the save and the marks. Most cash checks start from a wallet of 100.
 */
#include "tests/game/customers/drivethru/DriveThruWorld.h"

#include "engine/json/RecordJson.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::DriveThruTesting {
namespace {

using Completed = DriveThruOrderCompletedUIElementsContainer;
using InDelivery = DriveThruInDeliveryOrderUIElementsContainer;
using NewOrder = DriveThruNewOrderUIElementsContainer;

// A card's lines or a customer's sign's (a recycled list).
template <class Lines>
std::vector<std::string> LineTexts(const Lines& lines) {
    // Empty entries and lines without a count text are skipped, so the result can be shorter than
    // the list.
    std::vector<std::string> texts;
    for (const auto& line : lines)
        if (line && line->orderCountText) texts.push_back(line->orderCountText->text());
    return texts;
}

// The order is two burgers, while the reward is given separately and does not depend on them.
CharacterOrders Record(std::string id, double reward) {
    CharacterOrders record;
    record.orders = MakeOrder({{FoodType::Burger, 2}}, std::move(id));
    record.cashRewardWhenCompleted = reward;
    return record;
}

class DriveThruOrderPanelTest : public ::testing::Test {
protected:
    // The parent is switched on before the panel is told, and CloseTab undoes both in reverse
    // order.
    void OpenTab() {
        lane.uiParent->SetActive(true);
        lane.panel->TabSwitched();
    }
    void CloseTab() {
        lane.panel->TabClosed();
        lane.uiParent->SetActive(false);
    }
    // Writing to the saved list directly tells nobody, so the panel has to be updated by hand.
    void Records(std::vector<CharacterOrders> records) {
        lane.Records() = std::move(records);
        lane.panel->UpdateUIs();
    }
    // at() throws when there is no such card, which fails the test instead of reading past the
    // end.
    Completed& Card(std::size_t index) { return *lane.Shown<Completed>().at(index); }
    double Cash() const { return lane.wallet->CashCount(); }
    // Until the card's shrink is over and its claim went through.
    void Shrink() { lane.world->Advance(Completed::ShrinkSeconds + 0.05f); }

    DriveThruWorld lane;
};

TEST_F(DriveThruOrderPanelTest, TheStatusCardFollowsTheWindowAndCompletedCardsFollowInOrder) {
    OpenTab();
    ASSERT_TRUE(lane.UntilOrdered());
    ASSERT_EQ(lane.panel->instantiatedUIs.size(), 1u);
    ASSERT_EQ(lane.Shown<NewOrder>().size(), 1u);
    Records({Record("a", 1), Record("b", 2), Record("c", 3)});
    ASSERT_EQ(lane.panel->instantiatedUIs.size(), 4u);
    EXPECT_EQ(lane.Shown<NewOrder>().size(), 1u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Card(i).characterOrders.orders.orderID, std::string(1, static_cast<char>('a' + i)));
    // With a single burger on the order, one delivery below is enough to complete it.
    lane.SetWaitingOrder({{FoodType::Burger, 1}});
    lane.manager->OrderAccepted();
    EXPECT_EQ(lane.Shown<InDelivery>().size(), 1u);
    EXPECT_FALSE(lane.popUp->activeSelf());
    lane.manager->currentCarInDriveThru->ReceivedFood(lane.MakeItem(FoodType::Burger));
    EXPECT_TRUE(lane.Shown<InDelivery>().empty());
    EXPECT_TRUE(lane.Shown<NewOrder>().empty());
    EXPECT_EQ(lane.panel->instantiatedUIs.size(), 5u);  // the no-car card and four records
}

TEST_F(DriveThruOrderPanelTest, TheNewOrderCardShowsTheRewardAndAcceptsOrRejects) {
    OpenTab();
    ASSERT_TRUE(lane.UntilOrdered());
    lane.SetWaitingOrder({{FoodType::Burger, 2}, {FoodType::Fries, 1}});
    lane.panel->UpdateUIs();
    NewOrder& card = *lane.Shown<NewOrder>().at(0);
    // Each item earns 3 here, so two burgers and one fries make 9. The space at the end is part of
    // the text.
    EXPECT_EQ(card.cashCountText->text(), "+9 ");
    EXPECT_EQ(LineTexts(card.instantiatedUIPrefabs), (std::vector<std::string>{"2", "1"}));
    card.AcceptButtonClicked();
    EXPECT_TRUE(lane.manager->acceptedOrder);
    EXPECT_TRUE(lane.bubble->orderBubble->activeSelf());
    EXPECT_EQ(LineTexts(lane.bubble->instantiatedUIPrefabs), (std::vector<std::string>{"2", "1"}));
}

TEST_F(DriveThruOrderPanelTest, AnEarningOfNothingReadsFree) {
    lane.save->allSaveDatas.driveThruDatas.earningUpgradeDatas.baseValue = 0.0f;
    OpenTab();
    ASSERT_TRUE(lane.UntilOrdered());
    // A reward of nothing shows a word in place of "0", without the space that follows an amount.
    EXPECT_EQ(lane.Shown<NewOrder>().at(0)->cashCountText->text(), "+FREE");
}

TEST_F(DriveThruOrderPanelTest, TheInDeliveryCardCountsTheDeliveredItemsOfEachLine) {
    OpenTab();
    ASSERT_TRUE(lane.UntilOrdered());
    lane.SetWaitingOrder({{FoodType::Burger, 2}, {FoodType::Fries, 1}});
    lane.manager->OrderAccepted();
    CarMover* car = lane.CarAtWindow();
    car->ReceivedFood(lane.MakeItem(FoodType::Burger));
    // The same card is read again after the second delivery, so it must be updated in place and
    // not replaced.
    InDelivery& card = *lane.Shown<InDelivery>().at(0);
    EXPECT_EQ(LineTexts(card.instantiatedUIPrefabs), (std::vector<std::string>{"1/2", "0/1"}));
    EXPECT_EQ(card.totalFoodDeliveredText->text(), "Delivery: 1/3");
    // 1 of 3 is 33.3%, rounded to 33 before it becomes the fill, so the bar stands at 0.33 and not
    // at 0.3333.
    EXPECT_FLOAT_EQ(card.porgressBar->fillAmount(), 0.33f);
    EXPECT_EQ(card.cashCountText->text(), "+9 ");
    car->ReceivedFood(lane.MakeItem(FoodType::Fries));
    EXPECT_EQ(LineTexts(card.instantiatedUIPrefabs), (std::vector<std::string>{"1/2", "1/1"}));
    EXPECT_EQ(card.totalFoodDeliveredText->text(), "Delivery: 2/3");
    EXPECT_FLOAT_EQ(card.porgressBar->fillAmount(), 0.67f);
}

TEST(DriveThruDeliveredFillTest, RoundsThePercentageHalvesToEven) {
    struct FillCase {
        std::int32_t delivered, ordered;
        float fill;
    };
    // 1 of 8 is 12.5% and goes down to 12, while 3 of 8 is 37.5% and goes up to 38: a half goes to
    // the even neighbour. 0 of 0 must give 0 and not a division by zero.
    for (const FillCase& c : {FillCase{1, 3, 0.33f}, FillCase{2, 3, 0.67f}, FillCase{1, 8, 0.12f},
                              FillCase{3, 8, 0.38f}, FillCase{0, 0, 0.0f}, FillCase{4, 4, 1.0f}})
        EXPECT_FLOAT_EQ(InDelivery::DeliveredFill(c.delivered, c.ordered), c.fill) << c.delivered << "/" << c.ordered;
}

TEST_F(DriveThruOrderPanelTest, ACompletedCardShowsItsClaimsAndTheGemsPrice) {
    OpenTab();
    Records({Record("a", 20)});
    Completed& card = Card(0);
    EXPECT_EQ(card.cashCountText->text(), "+20 ");
    // The three claims offer 1, 3 and 5 times the base reward of 20.
    EXPECT_EQ(card.claim1xText->text(), "+20 ");
    EXPECT_EQ(card.claim3xText->text(), "+60 ");
    EXPECT_EQ(card.claim5xText->text(), "+100 ");
    EXPECT_EQ(card.gemsCostText->text(), "15");
    EXPECT_EQ(LineTexts(card.instantiatedUIPrefabs), (std::vector<std::string>{"2"}));
}

TEST_F(DriveThruOrderPanelTest, ClaimingTheSecondOfThreeLeavesTheFirstAndThird) {
    OpenTab();
    Records({Record("a", 1), Record("b", 2), Record("c", 3)});
    // Claiming from the middle shows that the record is found by its order and not taken from
    // either end. Only its reward of 2 is paid: 100 + 2 = 102.
    Card(1).Claim1xButtonClicked();
    Shrink();
    ASSERT_EQ(lane.Records().size(), 2u);
    EXPECT_EQ(lane.Records()[0].orders.orderID, "a");
    EXPECT_EQ(lane.Records()[1].orders.orderID, "c");
    EXPECT_DOUBLE_EQ(Cash(), 102.0);
    EXPECT_EQ(lane.panel->claimedCount(), 1);
}

TEST_F(DriveThruOrderPanelTest, TheGemsClaimPaysFiveTimesOnceAndNeedsFifteenGems) {
    OpenTab();
    Records({Record("a", 10)});
    lane.wallet->SetGemsCount(14);
    EXPECT_FALSE(Card(0).gemsClaimButton->IsInteractable());
    // Despite its name, Claim2xButtonClicked is the gems claim that pays five times. The direct
    // call goes past the disabled button, so the claim itself has to check the price too.
    Card(0).Claim2xButtonClicked();
    Shrink();
    EXPECT_EQ(lane.Records().size(), 1u);
    EXPECT_EQ(lane.wallet->GemsCount(), 14);

    // The gems claim becomes available as soon as the wallet changes, without a call to UpdateUIs.
    lane.wallet->SetGemsCount(15);
    Completed& card = Card(0);
    EXPECT_TRUE(card.gemsClaimButton->IsInteractable());
    card.Claim2xButtonClicked();
    // The first tap locks the card, so the next two are ignored: 100 + 5 x 10 = 150 cash, and 15
    // gems are taken once.
    card.Claim2xButtonClicked();
    card.Claim1xButtonClicked();
    EXPECT_FALSE(card.claimButton->IsInteractable());
    EXPECT_FALSE(card.adClaimButton->IsInteractable());
    Shrink();
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_DOUBLE_EQ(Cash(), 150.0);
    EXPECT_EQ(lane.wallet->GemsCount(), 0);
}

TEST_F(DriveThruOrderPanelTest, TheVideoClaimPaysThreeTimesOrKeepsTheRecordWithoutAVideo) {
    OpenTab();
    Records({Record("a", 10)});
    Card(0).Claim3xButtonClicked();
    ASSERT_TRUE(lane.pendingAd);
    // std::exchange empties pendingAd before the answer is given, so a request is answered once
    // and the next claim has to make a new one. The answer false stands for no video.
    std::exchange(lane.pendingAd, nullptr)(false);
    EXPECT_EQ(lane.messages->Shown(), "AD Not Available!");
    Shrink();
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_DOUBLE_EQ(Cash(), 100.0);

    // The failed attempt must have unlocked the card, or this second tap would do nothing. It pays
    // 100 + 3 x 10 = 130.
    Card(0).Claim3xButtonClicked();
    std::exchange(lane.pendingAd, nullptr)(true);
    Shrink();
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_DOUBLE_EQ(Cash(), 130.0);
}

TEST_F(DriveThruOrderPanelTest, DoubleEarningDoublesAMultipliedClaim) {
    lane.doubleEarning = true;
    OpenTab();
    Records({Record("a", 10)});
    lane.wallet->SetGemsCount(15);
    Card(0).Claim2xButtonClicked();
    Shrink();
    // Both factors multiply: 10 x 5 x 2 = 100 on top of the first 100.
    EXPECT_DOUBLE_EQ(Cash(), 200.0);
}

TEST_F(DriveThruOrderPanelTest, TwoTapsDuringTheShrinkPayOnceAndASaveMeanwhileKeepsTheBase) {
    OpenTab();
    Records({Record("a", 10)});
    lane.wallet->SetGemsCount(30);
    Completed& card = Card(0);
    card.Claim2xButtonClicked();
    card.Claim1xButtonClicked();
    // Halfway through the shrink the claim is not yet settled, so the record is still there with
    // its base reward of 10.
    lane.world->Advance(Completed::ShrinkSeconds * 0.5f);
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_DOUBLE_EQ(lane.Records()[0].cashRewardWhenCompleted, 10.0);
    // If the multiplied reward were written into the record, a save at this moment would store 50,
    // and a claim after loading could multiply it again.
    lane.save->SaveData();
    AllSaveDatas stored;
    ASSERT_TRUE(Engine::Json::FromJson(lane.prefs->GetString(SaveDatasManager::GameSaveKey), stored));
    ASSERT_EQ(stored.driveThruOrder.completedOrders.size(), 1u);
    EXPECT_DOUBLE_EQ(stored.driveThruOrder.completedOrders[0].cashRewardWhenCompleted, 10.0);
    Shrink();
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_DOUBLE_EQ(Cash(), 150.0);
    EXPECT_EQ(lane.wallet->GemsCount(), 15);
    // The record is gone, so claiming its ID again returns false and pays nothing.
    EXPECT_FALSE(lane.panel->ClaimReward("a", 1));
    EXPECT_DOUBLE_EQ(Cash(), 150.0);
}

TEST_F(DriveThruOrderPanelTest, WithTheTabClosedCompletionAndClaimsStillReachTheSaveAndTheMarks) {
    ASSERT_TRUE(lane.UntilOrdered());
    EXPECT_TRUE(lane.marks[0]->activeSelf());
    EXPECT_TRUE(lane.marks[2]->activeSelf());
    lane.SetWaitingOrder({{FoodType::Burger, 1}});
    // Accepting answers the waiting order and there is no record to claim yet, so marks[2] goes
    // out until the delivery completes the order.
    lane.manager->OrderAccepted();
    EXPECT_FALSE(lane.popUp->activeSelf());
    EXPECT_FALSE(lane.marks[2]->activeSelf());
    lane.CarAtWindow()->ReceivedFood(lane.MakeItem(FoodType::Burger));
    // With the tab closed no card is built, yet the record is added and a save is requested.
    EXPECT_TRUE(lane.panel->instantiatedUIs.empty());
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_TRUE(lane.save->saveTriggred);
    EXPECT_TRUE(lane.marks[0]->activeSelf());
    EXPECT_TRUE(lane.marks[2]->activeSelf());
    EXPECT_FALSE(lane.marks[1]->activeSelf());

    OpenTab();
    EXPECT_EQ(lane.Shown<Completed>().size(), 1u);
    CloseTab();
    EXPECT_TRUE(lane.panel->instantiatedUIs.empty());
    // Claiming through the panel needs neither a card nor a shrink: the record goes and the 3 for
    // one burger are paid within the call.
    EXPECT_TRUE(lane.panel->ClaimReward(lane.Records()[0].orders.orderID, 1));
    EXPECT_TRUE(lane.Records().empty());
    EXPECT_FALSE(lane.marks[0]->activeSelf());
    EXPECT_FALSE(lane.marks[2]->activeSelf());
    EXPECT_DOUBLE_EQ(Cash(), 103.0);
}

TEST(DriveThruLoadedRecordsTest, LoadedRecordsLightTheMarksAndUnreadableFieldsAreMended) {
    AllSaveDatas starting = DriveThruWorld::Starting();
    CharacterOrders record;
    // The line with food type 12 and the line with a count of 0 are dropped on loading, leaving
    // the two burgers.
    record.orders = MakeOrder({{FoodType::Burger, 2}, {static_cast<FoodType>(12), 1}, {FoodType::Fries, 0}}, "x");
    record.cashRewardWhenCompleted = -5.0;
    starting.driveThruOrder.completedOrders = {record};
    // The records are mended while the world is being built, so capturing has to begin before it.
    Engine::Testing::LogCapture log;
    DriveThruWorld lane(false, starting);
    EXPECT_TRUE(lane.marks[0]->activeSelf());
    EXPECT_TRUE(lane.marks[2]->activeSelf());
    ASSERT_EQ(lane.Records().size(), 1u);
    EXPECT_EQ(lane.Records()[0].orders.foodOrders, (std::vector<FoodOrder>{{FoodType::Burger, 2}}));
    // A negative reward becomes 0, so claiming this record can't take cash away.
    EXPECT_EQ(lane.Records()[0].cashRewardWhenCompleted, 0.0);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
}

}  // namespace
}  // namespace Game::DriveThruTesting
