// The mission strip: which entry shows, its faces, where a tap leads and the hint hands' rhythm.
#include <gtest/gtest.h>

#include "game/ftue/HandAnimTarget.h"
#include "game/missions/MissionHudUi.h"
#include "game/core/kit/ShineOnButtons.h"
#include "tests/game/missions/MissionPanelWorld.h"

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

// Starts the world with the panel open, closes it and lets 0.3 s pass before taking the strip's
// first entry. HintTimes subtracts the same 0.3 s, so the two values must change together.
struct StripGame {
    StripGame(const std::vector<MissionProgress>& rows, bool tutorialDone = true, std::int32_t missionIndex = 3) {
        m.StartWithRows(rows, 0, missionIndex, tutorialDone);
        m.ui->OpenOrCloseMissionPanel(false);
        m.world->Advance(0.3f);
        entry = m.strip->missionHudUis.front().Get();
    }
    bool EntryShown() const { return entry->gameObject().activeSelf(); }
    MissionPanelWorld m;
    MissionHudUi* entry = nullptr;
};

// Covers how the first row alone decides the entry. In the first hidden case a revealed, completed
// row 6 follows hidden row 5, yet nothing shows: the strip does not skip ahead. With the tutorial
// not done, a hidden first row is shown all the same.
TEST(MissionStrip, ShowsOnlyTheFirstRowWithItsFaceAsTheTutorialKeyAllows) {
    struct Case {
        const char* name;
        std::vector<MissionProgress> rows;
        bool tutorialDone;
        bool shown;
        bool completedFace;
    };
    const Case cases[] = {
        {"no rows", {}, true, false, false},
        {"first hidden, tutorial done", {MissionPanelWorld::MakeRow(5, false, false), MissionPanelWorld::MakeRow(6, true, true)}, true, false, false},
        {"first hidden, tutorial not done", {MissionPanelWorld::MakeRow(5, false, false)}, false, true, false},
        {"first open", {MissionPanelWorld::MakeRow(0, true, false), MissionPanelWorld::MakeRow(1, true, true)}, true, true, false},
        {"first completed", {MissionPanelWorld::MakeRow(0, true, true)}, true, true, true},
    };
    for (const Case& c : cases) {
        StripGame game(c.rows, c.tutorialDone);
        EXPECT_EQ(game.EntryShown(), c.shown) << c.name;
        // A hidden entry has no face to compare, and the case without rows has no front() to read.
        if (!c.shown) continue;
        // The label counts from one while ids count from zero, so id 5 reads "Mission 6".
        EXPECT_EQ(game.entry->missionNumberText->text(), "Mission " + std::to_string(c.rows.front().missionDatas.missionID + 1)) << c.name;
        EXPECT_EQ(game.entry->missionCompleted->activeSelf(), c.completedFace) << c.name;
        EXPECT_EQ(game.entry->datas->activeSelf(), !c.completedFace) << c.name;
        EXPECT_EQ(game.entry->panelBG->sprite(), c.completedFace ? game.entry->GreenHudBG : game.entry->normalHudBG) << c.name;
        EXPECT_EQ(game.entry->shineOnButtons->enabled(), c.completedFace) << c.name;
        if (!c.completedFace) {
            // The 10 is the target MakeRow sets, and nothing has been served yet.
            EXPECT_EQ(game.entry->progressText->text(), "0/10") << c.name;
        }
    }
}

// Each case taps twice, to tell what repeats from what happens once. An open mission navigates on
// both taps, a completed one leaves the panel open, and the tutorial hook fires on the first
// accepted tap alone.
TEST(MissionStrip, ATapOpensThePanelForAClaimLeadsToAnOpenMissionAndIsIgnoredWhileARowBlinks) {
    struct Case {
        const char* name;
        bool completed;
        bool blinking;
        bool panelOpens;
        int navigations;
    };
    // The blinking case uses a completed row, which would otherwise open the panel, so a closed
    // panel there can be put down to the blink.
    for (const Case c : {Case{"completed", true, false, true, 0}, Case{"open", false, false, false, 1},
                         Case{"while a row blinks", true, true, false, 0}}) {
        StripGame game({MissionPanelWorld::MakeRow(0, true, c.completed)});
        int navigations = 0;
        bool blinkFlag = false;
        MissionKind* kind = dynamic_cast<MissionKind*>(game.m.chain->GetMissionWithID(0));
        ASSERT_NE(kind, nullptr);
        kind->infoButtonFocusEvent.AddPersistent([&] {
            ++navigations;
            // Read inside the event, so the test sees the flag as it stands at the moment of
            // navigation rather than after the tap has finished.
            blinkFlag = game.m.focus->blinkCalledFromAMission;
        });
        int tutorialHook = 0;
        game.entry->AfterTappingMissionFTUE = [&] { ++tutorialHook; };
        // Set by hand to stand for a running blink, without starting one.
        game.m.focus->highlighting = c.blinking;
        game.entry->ButtonClicked();
        game.entry->ButtonClicked();
        EXPECT_EQ(game.m.ui->IsOpen(), c.panelOpens) << c.name;
        EXPECT_EQ(navigations, c.navigations * 2) << c.name;
        EXPECT_EQ(blinkFlag, c.navigations > 0) << c.name << ": the navigation blinks without end";
        EXPECT_EQ(tutorialHook, c.blinking ? 0 : 1) << c.name << ": the tutorial's hook runs once";
    }
}

// The seconds after the strip's start at which the hand of a completed row appears, within `seconds`.
std::vector<int> HintTimes(StripGame& game, float seconds) {
    std::vector<int> times;
    bool shown = false;
    const float start = game.m.world->time().time() - 0.3f;
    // Samples twice a second and records the change from hidden to shown, so a hint that stays up
    // for several samples counts once. A sample can come up to half a second late, which the
    // callers' tolerance of 1 covers.
    for (float t = 0.0f; t < seconds; t += 0.5f) {
        game.m.world->Advance(0.5f);
        const bool now = game.m.strip->handAnimTarget->gameObject().activeSelf();
        // Adding 0.5 before the cast rounds to the nearest second: 15.3 becomes 15.8 and is stored
        // as 15.
        if (now && !shown) times.push_back(static_cast<int>(game.m.world->time().time() - start + 0.5f));
        shown = now;
    }
    return times;
}

// The gap between hints is the first wait plus the 5 s a hint stays up: 15 + 5 = 20 at mission
// index 3, and 90 + 5 = 95 at index 5. The windows of 60 s and 200 s therefore hold three and two
// hints.
TEST(MissionStrip, TheHintHandComesAfter15SecondsThenEvery20AndEvery95OnceTheFifthMissionIsGiven) {
    {
        StripGame game({MissionPanelWorld::MakeRow(0, true, true)});
        const std::vector<int> times = HintTimes(game, 60.0f);
        ASSERT_EQ(times.size(), 3u);
        EXPECT_NEAR(times[0], 15, 1);
        EXPECT_NEAR(times[1], 35, 1);
        EXPECT_NEAR(times[2], 55, 1);
        EXPECT_FALSE(game.m.strip->handForClaimButton->gameObject().activeSelf()) << "an open row's hand is the other";
        game.m.world->Advance(5.5f);
        EXPECT_FALSE(game.m.strip->handAnimTarget->gameObject().activeSelf()) << "each hint lasts 5 s";
    }
    {
        // The completed second row would earn a hint if it stood first. The 200 s window is long
        // enough for two hints at this index, so an empty list is not just a wait cut short.
        StripGame game({MissionPanelWorld::MakeRow(0, true, false), MissionPanelWorld::MakeRow(1, true, true)}, true, 5);
        const std::vector<int> times = HintTimes(game, 200.0f);
        EXPECT_TRUE(times.empty()) << "the walk stops at the first, open row";
    }
    {
        StripGame game({MissionPanelWorld::MakeRow(0, true, true)}, true, 5);
        const std::vector<int> times = HintTimes(game, 200.0f);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(times[0], 90, 1);
        EXPECT_NEAR(times[1], 185, 1);
    }
}

}  // namespace
}  // namespace Game::Testing
