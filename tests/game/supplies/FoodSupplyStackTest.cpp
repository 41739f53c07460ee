/*
 * Follows the burger supply stack from its stored count to the label, the alarm marks, the visible
 * pile and the events. Values written to s.state before LaunchSupplies act as the loaded save,
 * while s.Record() changes the live count without telling the stack, which notices at its next
 * refresh, query or tap. The count changes at once on a delivery, but the items fly in one by one,
 * so those tests advance the world by exact fractions of a second. The pile has 40 slots, and a
 * larger stock is held only as a number.
 */
#include "engine/core/Subscription.h"
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "game/core/kit/UiGlowController.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "tests/game/supplies/SuppliesWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::SuppliesWorld;

// Every stack event of the test, as "empty 0" or "supply 0".
class StackEvents {
public:
    // Both callbacks capture this, so a StackEvents must stay where it was built: a copy or a move
    // would leave them writing to the old object.
    StackEvents()
        : empty_(FoodSupplyStack::OnStackEmpty.Subscribe([this](std::int32_t i) { seen.push_back("empty " + std::to_string(i)); })),
          supply_(FoodSupplyStack::OnGetSupply.Subscribe([this](std::int32_t i) { seen.push_back("supply " + std::to_string(i)); })) {}
    // Declared before the subscriptions, so it exists before the first callback can run and is
    // destroyed after both of them.
    std::vector<std::string> seen;

private:
    Engine::Subscription empty_;
    Engine::Subscription supply_;
};

// The stored count with the label and alarm it must give. A negative count has to look exactly
// like an empty stack.
struct AlarmCase {
    const char* name;
    std::int32_t count;
    const char* label;
    bool alarm;
};

class StackAlarmTest : public ::testing::TestWithParam<AlarmCase> {};

TEST_P(StackAlarmTest, TheLabelAndTheMarksFollowTheCount) {
    const AlarmCase& c = GetParam();
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    s.LaunchSupplies();
    // Lets the start run out before the events are recorded below, since the test expects exactly
    // one.
    s.world->Advance(1.0f);
    FoodSupplyStack& stack = s.Stack();
    StackEvents events;
    // The record changes silently. The call with 0 after it moves no stock and only makes the
    // stack read the count again.
    s.Record().currentStockLeftCount = c.count;
    stack.IncreaseSupplyCount(0);
    EXPECT_EQ(stack.supplyLeftCountText->text(), c.label);
    EXPECT_EQ(stack.exclamationMark->activeSelf(), c.alarm);
    EXPECT_EQ(stack.supplyButton->GetComponent<UiGlowController>()->IsGlowing(), c.alarm);
    EXPECT_EQ(Engine::Tweens::IsTweening(stack.supplyButton->transform()), c.alarm);
    EXPECT_EQ(s.manager->exclaimationMarkOnHudButton->activeSelf(), c.alarm);
    EXPECT_EQ(s.Machine(FoodType::Burger).outOfSupplyUI->activeSelf(), c.alarm);
    // The whole list is compared, so a second event from the same refresh would fail too.
    EXPECT_EQ(events.seen, std::vector<std::string>{c.alarm ? "empty 0" : "supply 0"});
    if (c.alarm) {
        // The pulse loops from the normal size to 1.1 and back.
        s.world->Advance(0.8f);
        // Half a cycle takes 0.8 s, so this looks at the peak and the next check at the return to
        // normal size.
        EXPECT_NEAR(stack.supplyButton->transform().localScale().x, FoodSupplyStack::PulseScale, 0.02f);
        s.world->Advance(0.8f);
        EXPECT_NEAR(stack.supplyButton->transform().localScale().x, 1.0f, 0.02f);
        // Supplies again: calm, the pulse stopped at the normal size.
        stack.IncreaseSupplyCount(3);
        // In the Negative case this also shows that -4 was taken as 0: 0 + 3 ends the alarm, while
        // -4 + 3 = -1 would keep it on.
        EXPECT_FALSE(Engine::Tweens::IsTweening(stack.supplyButton->transform()));
        // Compared exactly, because stopping the pulse must reset the scale and not leave it
        // wherever the tween was.
        EXPECT_EQ(stack.supplyButton->transform().localScale().x, 1.0f);
        EXPECT_FALSE(s.manager->exclaimationMarkOnHudButton->activeSelf());
        EXPECT_FALSE(s.Machine(FoodType::Burger).outOfSupplyUI->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(FoodSupplyStackTest, StackAlarmTest,
                         ::testing::Values(AlarmCase{"Empty", 0, "00", true}, AlarmCase{"Seven", 7, "07", false},
                                           AlarmCase{"Twelve", 12, "12", false}, AlarmCase{"Negative", -4, "00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count in the save and the count after the start. They differ only when the stack is empty
// and the tutorial is not done, where 0 becomes 3.
struct StartCase {
    const char* name;
    bool tutorialDone;
    std::int32_t stored;
    std::int32_t expected;
    bool emptyEvent;
};

class StackStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StackStartTest, AnEmptyStackGetsThreeFreeItemsOnlyBeforeTheSuppliesTutorial) {
    const StartCase& c = GetParam();
    SuppliesWorld s;
    if (c.tutorialDone) s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].currentStockLeftCount = c.stored;
    // Subscribed before the launch, unlike in the alarm test, because the events of the start are
    // what is checked here.
    StackEvents events;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    EXPECT_EQ(s.Count(), c.expected);
    // The pile stops at its capacity: a stock of 55 shows 40 items, and a stock of 12 shows 12.
    const auto pile = static_cast<std::size_t>(std::min(c.expected, FoodSupplyStack::MAX_VISUAL_CAPACITY));
    EXPECT_EQ(s.ShownOnPile(), pile);
    EXPECT_EQ(s.Stack().containSupplyList.size(), pile);
    EXPECT_EQ(s.Stack().supplyButton->interactable(), c.tutorialDone);
    EXPECT_EQ(s.Stack().unlimitedRvCanvas->activeSelf(), c.tutorialDone);
    // Searched for and not compared as a whole list, since the start may raise other events as
    // well. With the three free items, "empty 0" must not appear even for a moment.
    const bool emptied = std::find(events.seen.begin(), events.seen.end(), "empty 0") != events.seen.end();
    EXPECT_EQ(emptied, c.emptyEvent);
}

INSTANTIATE_TEST_SUITE_P(FoodSupplyStackTest, StackStartTest,
                         ::testing::Values(StartCase{"EmptyBeforeTheTutorial", false, 0, 3, false},
                                           StartCase{"EmptyAfterTheTutorial", true, 0, 0, true},
                                           StartCase{"StockedBeforeTheTutorial", false, 12, 12, false},
                                           StartCase{"MoreThanThePileShows", true, 55, 55, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FoodSupplyStackTest, AQueryOfTheMachinesRaisesTheStackEventsToo) {
    SuppliesWorld s;
    s.LaunchSupplies();
    StackEvents events;
    // The query is not a plain read: it raises "supply 0" or "empty 0" according to its answer, so
    // each call also reaches whoever listens to the stack.
    EXPECT_FALSE(s.manager->IsStackOutOfStock(0));
    s.Record().currentStockLeftCount = 0;
    EXPECT_TRUE(s.manager->IsStackOutOfStock(0));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"supply 0", "empty 0"}));
}

TEST(FoodSupplyStackTest, FortyFiveDeliveredLandOnTheFortySlotsAndTheLastFiveGoBackToThePool) {
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    // With the tutorial done there are no free items, so the delivery starts from an empty pile
    // and item k belongs to slot k.
    s.state.allFoodSupplies[0].currentStockLeftCount = 0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    FoodSupplyStack& stack = s.Stack();
    int filled = 0;
    const Engine::Subscription onFilled = stack.OnStackFilled.Subscribe([&] { ++filled; });
    stack.GotSupply(45);
    // The full 45 can be used at once, before a single item has landed.
    EXPECT_EQ(s.Count(), 45);
    EXPECT_TRUE(stack.IsStackFilling());

    // Item k leaves the truck at 0.1 k s and lands 0.2 s later on slot k mod 40.
    s.world->Advance(0.25f);
    EXPECT_EQ(s.ShownOnPile(), 3u);  // items 0 to 2 have left the truck
    const Engine::Transform& first = *stack.stackTransformsList[0]->children().front();
    // Item 0 landed at 0.2 s. A local position near zero means it sits exactly on its slot.
    EXPECT_LT(first.localPosition().magnitude(), 1e-4f);
    s.world->Advance(3.9f);  // 4.15 s: items 40 and 41 are in the air over slots 0 and 1
    // Items past the fortieth never join the list, though they fly to a slot like the others.
    EXPECT_EQ(stack.containSupplyList.size(), 40u);
    // Two children: the item that lies there and the one still in the air above it. Item 40 left
    // at 4.0 s and lands at 4.2 s; item 41 is 0.1 s behind.
    EXPECT_EQ(stack.stackTransformsList[0]->children().size(), 2u);
    EXPECT_EQ(stack.stackTransformsList[1]->children().size(), 2u);
    s.world->Advance(0.1f);  // 4.25 s: item 40 landed and went back
    EXPECT_EQ(stack.stackTransformsList[0]->children().size(), 1u);
    EXPECT_EQ(stack.stackTransformsList[1]->children().size(), 2u);
    // Items 43 and 44 have not left yet, so the stack does not count as filled.
    EXPECT_EQ(filled, 0);
    s.world->Advance(0.35f);  // 4.6 s: the 45th has left and the stack is filled
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(stack.IsStackFilling());
    // The last item left at 4.4 s and lands at 4.6 s. The extra time lets it go back to the pool
    // before the slots are counted.
    s.world->Advance(0.2f);
    EXPECT_EQ(s.ShownOnPile(), 40u);
    // After the surplus has gone, each slot holds one item, and the list keeps the order of the
    // slots. Takes rely on that order to find the last item.
    for (std::size_t k = 0; k < 40; ++k) {
        ASSERT_EQ(stack.stackTransformsList[k]->children().size(), 1u) << k;
        EXPECT_EQ(stack.containSupplyList[k]->transform().parent(), stack.stackTransformsList[k].Get()) << k;
    }
    // The offer comes back 5 s after stacking.
    stack.EnableUnlimitedRvCanvas(false);
    s.world->Advance(5.0f);
    EXPECT_TRUE(stack.unlimitedRvCanvas->activeSelf());
}

// The stock delivered and the items still visible after one take.
struct TakeCase {
    const char* name;
    std::int32_t delivered;
    std::size_t pileAfter;
};

class StackTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(StackTakeTest, ATakeRemovesAVisibleItemOnlyBelowForty) {
    const TakeCase& c = GetParam();
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].currentStockLeftCount = 0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    s.Stack().GotSupply(c.delivered);
    // Long enough for every item to land: 45 items take 5.0 s here, and the last one is down at
    // 4.6 s.
    s.world->Advance(0.1f * static_cast<float>(c.delivered) + 0.5f);
    const Engine::Vector3 at = s.Stack().GrabSupplyByWorkers();
    EXPECT_EQ(s.Count(), c.delivered - 1);
    // From 40 the count falls to 39, so one visible item goes. From 45 it falls to 44, which still
    // covers all 40 slots, and the pile stays full.
    EXPECT_EQ(s.Stack().containSupplyList.size(), c.pileAfter);
    EXPECT_EQ(s.ShownOnPile(), c.pileAfter);
    // Both cases report the last slot, even when no visible item is removed from it.
    EXPECT_LT(Engine::Vector3::Distance(at, s.Stack().stackTransformsList[39]->position()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FoodSupplyStackTest, StackTakeTest,
                         ::testing::Values(TakeCase{"AtForty", 40, 39u}, TakeCase{"AtFortyFive", 45, 40u}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FoodSupplyStackTest, ATakeFromAnEmptyPileComesFromTheFirstSlot) {
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].currentStockLeftCount = 0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    // There is no last item whose slot could be reported, so the first slot serves as the place.
    const Engine::Vector3 at = s.Stack().GrabSupplyByWorkers();
    EXPECT_LT(Engine::Vector3::Distance(at, s.Stack().stackTransformsList[0]->position()), 1e-4f);
}

// The stock before and after the mode starts, and whether a top-up is stacked, which is what
// raises OnStackFilled.
struct UnlimitedCase {
    const char* name;
    std::int32_t stored;
    std::int32_t count;
    bool filled;
};

class StackUnlimitedTest : public ::testing::TestWithParam<UnlimitedCase> {};

TEST_P(StackUnlimitedTest, UnlimitedModeTopsUpALowStackAndCountsDownFiveMinutes) {
    const UnlimitedCase& c = GetParam();
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    s.state.allFoodSupplies[0].currentStockLeftCount = c.stored;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    FoodSupplyStack& stack = s.Stack();
    int filled = 0;
    const Engine::Subscription onFilled = stack.OnStackFilled.Subscribe([&] { ++filled; });
    Engine::Testing::LogCapture log;
    s.manager->ActivateUnlimtedSupplies(0);
    EXPECT_EQ(s.Count(), c.count);
    // The added items are on the pile at once, although OnStackFilled comes only about 1.5 s
    // later.
    EXPECT_EQ(s.ShownOnPile(), static_cast<std::size_t>(c.count));
    EXPECT_TRUE(stack.infiniteSuppliesText->gameObject().activeSelf());
    EXPECT_FALSE(stack.supplyLeftCountText->gameObject().activeSelf());
    EXPECT_FALSE(stack.unlimitedRvButton->gameObject().activeSelf());
    EXPECT_TRUE(stack.timerParent->activeSelf());
    EXPECT_EQ(stack.timerText->text(), "05:00");
    s.world->Advance(1.45f);
    // The two checks close in on the filled event, between 1.45 s and 1.55 s. With 6 in stock
    // nothing is added, so it never comes.
    EXPECT_EQ(filled, 0);
    s.world->Advance(0.1f);
    EXPECT_EQ(filled, c.filled ? 1 : 0);
    // A stack already in unlimited mode must not be offered it again.
    EXPECT_EQ(s.manager->GetEligebleStackForUnlimitedSupplyRV(), std::vector<std::int32_t>{});

    // The text changes on whole seconds; look half a second after each.
    s.world->Advance(298.5f - 1.55f);
    // 298.5 s have passed and 1.5 s are left; the text rounds up to 2. One second later 0.5 s are
    // left, and it shows 1.
    EXPECT_EQ(stack.timerText->text(), "00:02");
    s.world->Advance(1.0f);
    EXPECT_EQ(stack.timerText->text(), "00:01");
    EXPECT_FALSE(log.Contains("Timer complete!"));
    s.world->Advance(1.0f);
    EXPECT_TRUE(log.Contains("Timer complete!"));
    // The text keeps its last value when the timer ends and never reads 00:00; hiding timerParent
    // takes it off the screen.
    EXPECT_EQ(stack.timerText->text(), "00:01");
    EXPECT_FALSE(stack.unlimitedSupply);
    EXPECT_FALSE(stack.timerParent->activeSelf());
    EXPECT_NEAR(stack.progressBar->fillAmount(), 0.0f, 1e-6f);
    s.world->Advance(4.3f);
    // The mode ended at 300 s and this is 304.8 s. The next check is at 305.2 s, so the offer
    // returns 5 s after the end.
    EXPECT_FALSE(stack.unlimitedRvButton->gameObject().activeSelf());
    s.world->Advance(0.4f);
    EXPECT_TRUE(stack.unlimitedRvButton->gameObject().activeSelf());
    EXPECT_TRUE(stack.unlimitedRvCanvas->activeSelf());
}

// 5 and 6 are the neighbours at the top-up limit: 5 is raised to 10, and 6 is left alone.
INSTANTIATE_TEST_SUITE_P(FoodSupplyStackTest, StackUnlimitedTest,
                         ::testing::Values(UnlimitedCase{"FiveBecomeTen", 5, 10, true},
                                           UnlimitedCase{"SixStaySix", 6, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FoodSupplyStackTest, TheStackOpensThePanelWhenEmptyTheButtonAlwaysAndTheOfferAsksTheScheduler) {
    SuppliesWorld s;
    s.SetFlag("SuppliesFTUEFinished");
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    FoodSupplyStack& stack = s.Stack();
    stack.OnTap();  // 30 left
    // -1 means that no supply panel is open. A tap on a stocked stack must not open one.
    EXPECT_EQ(s.SupplyPanelShowing(), -1);
    stack.supplyButton->onClick.Invoke();
    EXPECT_EQ(s.SupplyPanelShowing(), 0);
    s.Panel().closeButton->onClick.Invoke();
    // The panel needs a moment to close, so its state is read only after this wait.
    s.world->Advance(0.3f);
    EXPECT_EQ(s.SupplyPanelShowing(), -1);

    // No refresh is needed before the tap, since OnTap looks at the current count itself.
    s.Record().currentStockLeftCount = 0;
    stack.OnTap();
    EXPECT_EQ(s.SupplyPanelShowing(), 0);

    stack.unlimitedRvButton->onClick.Invoke();
    const Engine::GameObject& offer = *RvManager::Instance()->unlimitedSuppliesPopUp;
    EXPECT_TRUE(offer.activeSelf());
    // The offer must carry the index of the stack that asked for it, as the same pop-up serves any
    // stack.
    EXPECT_EQ(offer.GetComponent<UnlimitedSuppliesPopUp>()->currentSupplyIndex, 0);
}

TEST(FoodSupplyStackTest, BeforeTheSuppliesTutorialAnEmptyStackTapDoesNothing) {
    SuppliesWorld s;
    s.state.allFoodSupplies[0].currentStockLeftCount = 0;
    s.LaunchSupplies();
    s.world->Advance(1.0f);
    // Emptied a second time because the start turned the stored 0 into three free items. Without
    // this the tap would meet a stocked stack, and the test would pass for the wrong reason.
    s.Record().currentStockLeftCount = 0;
    s.Stack().OnTap();
    EXPECT_EQ(s.SupplyPanelShowing(), -1);
}

}  // namespace
}  // namespace Game
