// The mission panel's cards, claims, gem shortcuts, header and chapter advance.
#include <gtest/gtest.h>

#include "game/core/save/AllSaveDatas.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionNextUIElementsContainer.h"
#include "game/missions/MissionUncompleteUIElementsContainer.h"
#include "tests/game/missions/MissionPanelWorld.h"
#include "tests/support/FloatingMessages.h"

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Completed = MissionCompletedUIElementsContainer;
using Open = MissionUncompleteUIElementsContainer;
using Countdown = MissionNextUIElementsContainer;

// A game whose rows are given by the test; the chain's start-up takes them as saved.
struct PanelGame {
    // The world is built first and then started with the rows and gems, so the cards exist when
    // the constructor returns.
    explicit PanelGame(const std::vector<MissionProgress>& rows, std::int64_t gems = 0) { m.StartWithRows(rows, gems); }
    MissionPanelWorld m;
};

// The cash reward follows from the customers: 12 of them at 5 each make 60. The second row is
// open, so one card remains on the panel after the first is claimed.
std::vector<MissionProgress> OneCompletedRow(std::int32_t customers, std::int32_t gems = 0) {
    MissionProgress row = MissionPanelWorld::MakeRow(0, true, true, customers);
    row.missionDatas.gemsRewardCount = gems;
    return {row, MissionPanelWorld::MakeRow(1, true, false)};
}

// The card is chosen by revealed first and by completed second, which is why both hidden rows get
// a countdown.
TEST(MissionPanel, EachRowStateGetsItsCardAndAHiddenCompletedRowWaitsOnItsCountdown) {
    struct Case {
        bool revealed;
        bool completed;
        const char* card;
    };
    const Case cases[] = {{true, true, "completed"}, {true, false, "open"}, {false, false, "countdown"}, {false, true, "countdown"}};
    std::vector<MissionProgress> rows;
    // The row's id equals its index in the table, so CardOf(i) finds the card of case i.
    for (std::int32_t i = 0; i < 4; ++i) rows.push_back(MissionPanelWorld::MakeRow(i, cases[i].revealed, cases[i].completed, 3));
    PanelGame game(rows);
    ASSERT_EQ(game.m.ui->instantiatedUIs.size(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) {
        // Asks for each card type in turn; "none" makes a missing card show up as a plain
        // mismatch.
        const std::string kind = game.m.CardOf<Completed>(i) ? "completed" : game.m.CardOf<Open>(i) ? "open" : game.m.CardOf<Countdown>(i) ? "countdown" : "none";
        EXPECT_EQ(kind, cases[i].card) << i;
    }
    // A rebuild while open replaces every card; once its wait ends the hidden completed row shows its claim.
    game.m.Row(3)->missionGivenDateTime = Engine::TextFormat::FormatRoundTrip(game.m.world->clock().Now() - Engine::TimeSpan::FromSeconds(299.5));
    // The given time was moved back by 299.5 s and this rebuild picks it up. One more second
    // brings the wait to 300.5 s, by which time the row must be revealed.
    game.m.chain->UpdateUI();
    game.m.world->Advance(1.0f);
    EXPECT_TRUE(game.m.Row(3)->missionRevealed);
    // Having been completed while hidden, the row goes from countdown straight to its claim and
    // skips the open card.
    EXPECT_NE(game.m.CardOf<Completed>(3), nullptr);
    EXPECT_EQ(game.m.ui->instantiatedUIs.size(), 4u);
}

// Three panels: a plain reward, a free one with gems, and one during the missions tutorial. Each
// has a game of its own.
TEST(MissionPanel, ACompletedCardShowsCustomersTimesMultiplierItsHatsByTheKeyAndSpacersInTheTutorial) {
    {
        PanelGame game(OneCompletedRow(12));
        const Completed* card = game.m.CardOf<Completed>(0);
        ASSERT_NE(card, nullptr);
        // 12 customers at 5 each make 60, and the other two values are 3 and 5 times that. The
        // trailing space is part of the expected text.
        EXPECT_EQ(card->cashRewardCountText->text(), "60 ");
        EXPECT_EQ(card->rewardValueText1x->text(), "60");
        EXPECT_EQ(card->rewardValueText3x->text(), "180");
        EXPECT_EQ(card->rewardValueText5x->text(), "300");
        // Numbers on cards count from 1, so the row with id 0 shows 1.
        EXPECT_EQ(card->missionNumberText->text(), "1");
        // The parent is checked because the whole group is switched, the icon along with the text.
        EXPECT_FALSE(card->gemsRewardCountText->transform().parent()->gameObject().activeSelf()) << "no gems, no group";
        EXPECT_FALSE(card->chefsHatRewardCountText->transform().parent()->gameObject().activeSelf());
        EXPECT_TRUE(card->claim3xButton->gameObject().activeSelf());
        EXPECT_FALSE(card->emptyHolder1->activeSelf());
    }
    {
        // No customers means no cash, which reads FREE instead of 0. The 5 gems bring their group
        // back.
        PanelGame game(OneCompletedRow(0, 5));
        const Completed* card = game.m.CardOf<Completed>(0);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->cashRewardCountText->text(), "FREE");
        EXPECT_TRUE(card->gemsRewardCountText->transform().parent()->gameObject().activeSelf());
    }
    {
        PanelGame game(OneCompletedRow(12));
        // The key and the tutorial flag are both set before UpdateUI, since a card takes its state
        // when it is filled. The hats depend on the key, the hidden buttons on the flag.
        game.m.world->prefs().SetInt(MissionsManager::ResearchFTUEFinished, 1);
        FTUEManager& ftue = game.m.world->CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        ftue.missionFTUEIsBeingShown = true;
        game.m.chain->UpdateUI();
        // Fetched after the rebuild, because a card found earlier may have been replaced or given
        // to another row.
        const Completed* card = game.m.CardOf<Completed>(0);
        const Open* open = game.m.CardOf<Open>(1);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(card->chefsHatRewardCountText->transform().parent()->gameObject().activeSelf());
        EXPECT_TRUE(open->chefsHatRewardCountText->transform().parent()->gameObject().activeSelf());
        EXPECT_FALSE(card->claim2xButton->gameObject().activeSelf());
        EXPECT_FALSE(card->claim3xButton->gameObject().activeSelf());
        // The two holders appear exactly when the two buttons are hidden and take up their places
        // in the layout.
        EXPECT_TRUE(card->emptyHolder1->activeSelf());
        EXPECT_TRUE(card->emptyHolder2->activeSelf());
        EXPECT_FALSE(open->infoButton->interactable()) << "the missions tutorial leads the way itself";
    }
}

// Each case takes its own path to a claim, and the wallet, the row and the message are compared
// once everything has settled.
TEST(MissionPanel, EachClaimPaysOnceWhateverTheTapsRebuildsAndVideoAnswersDo) {
    enum class Do { Once, VideoYes, VideoNo, VideoSilent, FiveTimes, DoubleTap, RebuildDuringShrink, LateVideo };
    // rowStays is true where nothing may be claimed, so the reward is still there to take. With 20
    // gems the five-fold claim costs 20 and returns 2 x 5, leaving 10; with 19 it is refused and
    // all 19 remain.
    struct Case {
        const char* name;
        Do action;
        std::int64_t gems;
        double cash;
        std::int64_t gemsAfter;
        bool rowStays;
        const char* notice;
    };
    // The row pays 12 customers x 5 and 2 gems.
    const Case cases[] = {
        {"1x", Do::Once, 0, 60, 2, false, ""},
        {"3x watched", Do::VideoYes, 0, 180, 6, false, ""},
        {"3x none ready", Do::VideoNo, 0, 0, 0, true, "AD Not Available!"},
        {"3x no answer", Do::VideoSilent, 0, 0, 0, true, ""},
        {"5x with 19 gems", Do::FiveTimes, 19, 0, 19, true, ""},
        {"5x with 20 gems", Do::FiveTimes, 20, 300, 10, false, ""},
        {"double tap", Do::DoubleTap, 0, 60, 2, false, ""},
        {"rebuild during the shrink", Do::RebuildDuringShrink, 0, 60, 2, false, ""},
        {"video answered after a plain claim", Do::LateVideo, 0, 60, 2, false, ""},
    };
    for (const Case& c : cases) {
        PanelGame game(OneCompletedRow(12, 2), c.gems);
        TestSupport::FloatingMessages messages(*game.m.world);
        Completed* card = game.m.CardOf<Completed>(0);
        ASSERT_NE(card, nullptr) << c.name;
        // Cash is compared as a difference, so the test does not depend on what the wallet starts
        // with. Gems are compared directly because the case sets them.
        const double cashBefore = game.m.wallet->CashCount();
        switch (c.action) {
            case Do::Once: card->claim1xButton->Click(); break;
            case Do::VideoYes:
            case Do::VideoNo:
            case Do::VideoSilent:
                // The click only asks for a video; the world keeps the callback and the test
                // answers it. A silent video is one that is never answered, and then nothing is
                // paid.
                card->claim3xButton->Click();
                ASSERT_EQ(game.m.videos.size(), 1u) << c.name;
                if (c.action != Do::VideoSilent) game.m.videos[0](c.action == Do::VideoYes);
                break;
            // Despite its name this handler pays five times the reward, for 20 gems.
            case Do::FiveTimes: card->Claim2xButtonClicked(); break;
            case Do::DoubleTap:
                // The handlers are called directly, past the buttons, so refusing the repeated
                // claims cannot rest on a button being disabled.
                card->Claim1xButtonClicked();
                card->Claim1xButtonClicked();
                card->Claim2xButtonClicked();
                break;
            case Do::RebuildDuringShrink:
                card->claim1xButton->Click();
                // Payment normally waits for the card to finish shrinking. A rebuild in between
                // must settle it on the spot, and the check after the shrink makes sure that it is
                // not paid again.
                game.m.chain->UpdateUI();
                EXPECT_DOUBLE_EQ(game.m.wallet->CashCount() - cashBefore, c.cash) << "paid at the rebuild";
                break;
            case Do::LateVideo:
                card->claim3xButton->Click();
                card->claim1xButton->Click();
                // Time for the plain claim to finish and its row to go. The video answer then
                // arrives for a claim that no longer exists and must add nothing.
                game.m.world->Advance(0.2f);
                ASSERT_EQ(game.m.videos.size(), 1u);
                game.m.videos[0](true);
                break;
        }
        // Lets the shrink end, since the reward is paid and the row removed only then.
        game.m.world->Advance(0.2f);
        EXPECT_DOUBLE_EQ(game.m.wallet->CashCount() - cashBefore, c.cash) << c.name;
        EXPECT_EQ(game.m.wallet->GemsCount(), c.gemsAfter) << c.name;
        EXPECT_EQ(game.m.Row(0) != nullptr, c.rowStays) << c.name;
        EXPECT_EQ(messages.Shown(), c.notice) << c.name;
        if (!c.rowStays) {
            // A watched video must be reported once under its own event. The other paid cases look
            // for the gem event, which is expected once with 20 gems and not at all for plain
            // claims.
            EXPECT_EQ(game.m.DesignEvents(c.action == Do::VideoYes ? "rv:mission_3x_reward" : "gems:mission_5x_reward"),
                      c.action == Do::VideoYes || c.gems == 20 ? 1 : 0)
                << c.name;
        }
    }
}

TEST(MissionPanel, ACardARebuildFillsAgainShowsItsNewRowWholeAndRebuildsMakeNoMoreCards) {
    std::vector<MissionProgress> rows = OneCompletedRow(12, 2);
    // Puts a second completed row between the other two, giving the order 0, 5, 1. Its 4 customers
    // make 20 in cash.
    rows.insert(rows.begin() + 1, MissionPanelWorld::MakeRow(5, true, true, 4));
    PanelGame game(rows);
    // Taken from the template, because the cards themselves change size while they shrink.
    const Engine::Vector2 whole = game.m.ui->missionCompletedUITemplate->GetComponent<Engine::RectTransform>()->sizeDelta();
    Completed* claimed = game.m.CardOf<Completed>(0);
    ASSERT_NE(claimed, nullptr);
    claimed->claim1xButton->Click();
    // Stops partway through the shrink, so a card that is reused now has a reduced size and a
    // disabled claim to recover from.
    game.m.world->Advance(0.05f);
    // Mid-shrink: the rebuild pays the claim and shows the other completed row, maybe on the shrinking card.
    game.m.chain->UpdateUI();
    // Runs past the time the shrink would have ended. A tween still working on a reused card would
    // leave its mark on the size checked below.
    game.m.world->Advance(0.2f);
    ASSERT_EQ(game.m.Row(0), nullptr);
    Completed* other = game.m.CardOf<Completed>(5);
    ASSERT_NE(other, nullptr);
    const auto* rect = other->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta().x, whole.x);
    EXPECT_EQ(rect->sizeDelta().y, whole.y);
    EXPECT_EQ(other->missionNumberText->text(), "6");
    EXPECT_EQ(other->rewardValueText1x->text(), "20");
    EXPECT_TRUE(other->claim1xButton->interactable()) << "a reused card's claim is open again";
    // The shown cards keep the rows' order.
    const Engine::Transform& content = *game.m.ui->scrollContents;
    int lastIndex = -1;
    for (const Engine::Ref<Engine::GameObject>& card : game.m.ui->instantiatedUIs) {
        // Strictly rising but not necessarily consecutive: other children may sit between the
        // shown cards.
        EXPECT_GT(card->transform().GetSiblingIndex(), lastIndex);
        lastIndex = card->transform().GetSiblingIndex();
    }
    // Counts all the children, shown or not, so cards that pile up unseen would be noticed.
    const int made = content.childCount();
    for (int i = 0; i < 3; ++i) game.m.chain->UpdateUI();
    EXPECT_EQ(content.childCount(), made);
}

// The 23 gems are chosen to run out exactly: 20 to complete the first row leave 3, and 3 to skip
// the second row's wait leave 0.
TEST(MissionPanel, GemsCompleteARowNowOrSkipItsWaitAndTheCountdownReadsHoursMinutesSeconds) {
    {
        PanelGame game({MissionPanelWorld::MakeRow(0, true, false), MissionPanelWorld::MakeRow(1, false, false)}, 23);
        // Set before the click, because the number of customers served is stored in the row at the
        // moment it completes.
        game.m.save->allSaveDatas.diningcustomersServed = 7;
        Open* open = game.m.CardOf<Open>(0);
        Countdown* countdown = game.m.CardOf<Countdown>(1);
        ASSERT_NE(open, nullptr);
        ASSERT_NE(countdown, nullptr);
        // The cash depends on the customers at completion, so an open card has no amount to show
        // yet.
        EXPECT_EQ(open->cashRewardCountText->text(), "?");
        EXPECT_EQ(open->progressText->text(), "0/10");
        EXPECT_TRUE(open->completeNowButton->interactable());
        open->completeNowButton->Click();
        EXPECT_TRUE(game.m.Row(0)->missionsCompleted);
        EXPECT_EQ(game.m.Row(0)->customerCountWhenMissionCompleted, 7);
        EXPECT_EQ(game.m.save->allSaveDatas.completedMissionsIndices, std::vector<std::int32_t>{0});
        EXPECT_EQ(game.m.wallet->GemsCount(), 3);
        EXPECT_EQ(game.m.DesignEvents("gems:mission_complete_now"), 1);
        // The card it replaced was rebuilt: the countdown card is a new one.
        countdown = game.m.CardOf<Countdown>(1);
        ASSERT_NE(countdown, nullptr);
        // Three gems are left and the skip costs three, so this also checks that an exact amount
        // is enough.
        EXPECT_TRUE(countdown->skipButton->interactable());
        countdown->skipButton->Click();
        EXPECT_TRUE(game.m.Row(1)->missionRevealed);
        EXPECT_EQ(game.m.wallet->GemsCount(), 0);
        EXPECT_EQ(game.m.DesignEvents("gems:mission_skip_wait"), 1);
        EXPECT_NE(game.m.CardOf<Open>(1), nullptr);
    }
    struct Case {
        float seconds;
        const char* text;
    };
    // Leading parts that are zero are dropped: 3725 s is 1 h 2 min 5 s and shows all three, 125 s
    // shows two and 59 s one. Half a second is cut to 0, and a negative time keeps its sign.
    for (const Case c : {Case{3725, "01:02:05"}, Case{125, "02:05"}, Case{59, "59"}, Case{0.5f, "0"}, Case{-5, "-5"}})
        EXPECT_EQ(Countdown::FormatRemaining(c.seconds), c.text) << c.seconds;
}

// The text names the chapter after the current one, with chapter 0 treated as 1. The trophy
// follows the current chapter and stops at the third, so chapter 9 still shows trophy_3.
TEST(MissionPanel, TheHeaderShowsTheNextChapterTheCountAndTheChaptersTrophy) {
    PanelGame game({MissionPanelWorld::MakeRow(0, true, false)});
    // Seven ids, none of them the open row's. The header counts completed ids and not rows, which
    // gives 7 of 200.
    for (std::int32_t id = 100; id < 107; ++id) game.m.save->allSaveDatas.completedMissionsIndices.push_back(id);
    struct Case {
        std::int32_t chapter;
        const char* text;
        const char* trophy;
    };
    for (const Case c : {Case{1, "CHAPTER 2", "trophy_1"}, Case{0, "CHAPTER 2", "trophy_1"}, Case{9, "CHAPTER 10", "trophy_3"}}) {
        game.m.save->allSaveDatas.currentPrestigeLevel = c.chapter;
        game.m.ui->UpdateLevelUI();
        EXPECT_EQ(game.m.ui->completeMissionText->text(), std::string("Complete all Missions to unlock<br><color=#FFF800>") + c.text)
            << c.chapter;
        EXPECT_EQ(game.m.ui->trophyIcon->sprite(), c.trophy) << c.chapter;
    }
    EXPECT_EQ(game.m.ui->missionCountText->text(), "7/200");
    EXPECT_FLOAT_EQ(game.m.ui->fillBarInProgressBar->fillAmount(), 7.0f / 200.0f);
}

// Cash above 0 in a case also means that the advance is allowed. The last case tries to go from
// chapter 1 straight to 3, which must pay nothing, change nothing and write nothing.
TEST(MissionPanel, TheChapterAdvancePaysOnceForTheNextChapterAndWritesTheSave) {
    struct Case {
        std::int32_t chapter;
        std::int32_t level;
        double cash;
        std::int64_t currency;
    };
    for (const Case c : {Case{1, 2, 2000, 20}, Case{2, 3, 5000, 50}, Case{1, 3, 0, 0}}) {
        PanelGame game({MissionPanelWorld::MakeRow(0, true, false)});
        AllSaveDatas& state = game.m.save->allSaveDatas;
        state.currentPrestigeLevel = c.chapter;
        // Fills the count to the 200 that the header asks for, so the chapter is complete and just
        // the order of chapters decides.
        for (std::int32_t id = 0; id < 200; ++id) state.completedMissionsIndices.push_back(id);
        if (c.level == 2) game.m.ui->ShowPrestigeTwoScreen();
        else game.m.ui->ShowPrestigeThreeScreen();
        Engine::Button* advance = c.level == 2 ? game.m.ui->prestigeTwoButton.Get() : game.m.ui->prestigeThreeButton.Get();
        game.m.world->Advance(0.3f);
        const double cash = game.m.wallet->CashCount();
        // Removed after the screen is open, so finding the key again proves that the advance
        // itself wrote the save.
        game.m.world->prefs().DeleteKey(SaveDatasManager::GameSaveKey);
        advance->Click();
        advance->Click();
        // A third attempt past the button, after two clicks. The advance has to be refused by its
        // own check on the chapter, not by the state of the button.
        game.m.ui->PrestigeExpandButtonClicked(c.level);
        EXPECT_DOUBLE_EQ(game.m.wallet->CashCount() - cash, c.cash) << c.chapter << "->" << c.level;
        EXPECT_EQ(game.m.wallet->GemsCount(), c.currency);
        EXPECT_EQ(game.m.wallet->ChefsHatCount(), c.currency);
        EXPECT_EQ(state.currentPrestigeLevel, c.cash > 0 ? c.level : c.chapter);
        EXPECT_EQ(game.m.world->prefs().HasKey(SaveDatasManager::GameSaveKey), c.cash > 0) << "written at once";
        // Advancing keeps the completed missions; they are not reset with the new chapter.
        EXPECT_EQ(state.completedMissionsIndices.size(), 200u);
    }
}

}  // namespace
}  // namespace Game::Testing
