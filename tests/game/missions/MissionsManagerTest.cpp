/*
 * Tests the mission chain from start-up to its last claim, mostly without the panel. A test
 * registers mission kinds and prepares the save, launches, then completes rows by serving or
 * skipping and claims them, watching the rows, wallet, saved lists and analytics events. Kinds and
 * saved state have to be in place before the launch, since the chain hands out its first rows
 * then. A claim removes its row and gives the next mission, so the list of row ids shows how far
 * the chain has moved.
 */
#include "engine/json/RecordJson.h"
#include "engine/testing/LogCapture.h"
#include "engine/text/DateTimeFormat.h"
#include "game/missions/DiningUpgradeMission.h"
#include "game/missions/MissionHUD.h"
#include "tests/game/missions/MissionsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Game::Testing {
namespace {

// Ids in row order, so comparisons check the order of giving as well as the content.
std::vector<std::int32_t> RowIds(MissionsWorld& m) {
    std::vector<std::int32_t> ids;
    for (const MissionProgress& row : m.Rows()) ids.push_back(row.missionDatas.missionID);
    return ids;
}

// Raises the saved counter first, because the check that follows compares missions with the new
// total.
void Serve(MissionsWorld& m, std::int32_t customers = 1) {
    m.save->allSaveDatas.diningcustomersServed += customers;
    m.customers->CheckForServeCustomerMissions();
}

// Completes the row (by serving) and claims it.
void CompleteAndClaim(MissionsWorld& m, std::int32_t id) {
    MissionProgress* row = m.Row(id);
    // A failed ASSERT leaves this helper alone; the calling test carries on.
    ASSERT_NE(row, nullptr) << id;
    m.chain->SkipMissionButtonClicked(*row);
    // Looked up again because a pointer into the row vector holds only until the vector changes.
    m.chain->ClaimReward1x(*m.Row(id));
}

// Ids 0 to 4 arrive revealed, and id 5 is the first to arrive hidden with a timer of 600 s. The
// first half watches the timer run in play, the second checks that time spent away counts too.
TEST(MissionsChain, GivesThreeRevealedThenHidesFromIdFiveUntilTheRevealTimeAlsoAcrossARelaunch) {
    AllSaveDatas saved;
    Engine::DateTime relaunchAt;
    {
        MissionsWorld m;
        m.chain->missionReavelTime = 600;
        for (std::int32_t id = 0; id < 8; ++id) m.AddServeMission(id);
        Engine::Testing::LogCapture logs;
        m.Launch();
        EXPECT_EQ(logs.CountContaining(Engine::LogType::Log, "------------Missions Initialized------------"), 1);
        ASSERT_EQ(RowIds(m), (std::vector<std::int32_t>{0, 1, 2}));
        for (const MissionProgress& row : m.Rows()) EXPECT_TRUE(row.missionRevealed);
        EXPECT_EQ(m.save->allSaveDatas.missionIndex, 3);

        for (std::int32_t id = 0; id < 3; ++id) {
            Serve(m);  // every open serve mission of target 1 completes
            m.chain->ClaimReward1x(*m.Row(id));
        }
        EXPECT_EQ(m.DesignEvents("missions:mission_1"), 1);
        EXPECT_EQ(m.DesignEvents("missions:mission_2"), 1);
        EXPECT_EQ(m.DesignEvents("missions:mission_3"), 1);
        ASSERT_EQ(RowIds(m), (std::vector<std::int32_t>{3, 4, 5}));
        EXPECT_TRUE(m.Row(3)->missionRevealed);
        EXPECT_TRUE(m.Row(4)->missionRevealed);
        EXPECT_FALSE(m.Row(5)->missionRevealed);

        // Row 5 was given at the last claim, so 599 s leaves it one second short and two more
        // carry it past 600.
        m.world->Advance(599.0f);
        EXPECT_FALSE(m.Row(5)->missionRevealed);
        m.world->Advance(2.0f);
        EXPECT_TRUE(m.Row(5)->missionRevealed);

        // A relaunch finds a hidden row given 600 s ago and shows it at once.
        saved = m.save->allSaveDatas;
        // Hides row 5 again in the copied save and dates it back by the full reveal time. The date
        // is written as round-trip text, the form the save keeps.
        saved.missionsProgresses.back().missionRevealed = false;
        relaunchAt = m.world->clock().Now();
        saved.missionsProgresses.back().missionGivenDateTime =
            Engine::TextFormat::FormatRoundTrip(relaunchAt - Engine::TimeSpan::FromTicks(600 * Engine::TimeSpan::TicksPerSecond));
    }
    // The new world's clock starts at the moment the old one stopped. Barely half a second passes
    // in it, so row 5 can appear only because of its stored given time.
    MissionsWorld again({}, Engine::Json::ToJson(saved), relaunchAt.ToUniversalTime());
    again.chain->missionReavelTime = 600;
    for (std::int32_t id = 0; id < 8; ++id) again.AddServeMission(id);
    again.world->prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    again.world->StepFrames(1);
    again.world->Advance(0.5f);
    ASSERT_EQ(RowIds(again), (std::vector<std::int32_t>{3, 4, 5})) << "a relaunch gives nothing new";
    EXPECT_TRUE(again.Row(5)->missionRevealed);
}

// The argument counts missions completed before this one. With 0 the authored 7 gems and 3 hats
// stay; with 5 or 10, so for the sixth and eleventh mission, they become 5 and 10. Other counts
// clear both, and 4 is there to catch an off-by-one.
TEST(MissionsChain, TheRewardRuleKeepsTheFirstAuthoredRewardAndGivesTheBonusEveryFifth) {
    struct Case {
        std::size_t completedBefore;
        std::int32_t gems;
        std::int32_t hats;
    };
    for (const Case c : {Case{0, 7, 3}, Case{1, 0, 0}, Case{4, 0, 0}, Case{5, 5, 10}, Case{10, 5, 10}, Case{11, 0, 0}}) {
        MissionDatas record;
        record.gemsRewardCount = 7;
        record.chefsHatRewardCount = 3;
        MissionsManager::ApplyRewardRule(record, c.completedBefore);
        EXPECT_EQ(record.gemsRewardCount, c.gems) << c.completedBefore;
        EXPECT_EQ(record.chefsHatRewardCount, c.hats) << c.completedBefore;
    }
}

// Twelve customers pay 60, a multiplier of 5, and double earning makes it 120. The 4 hats are paid
// only when the research key is set.
TEST(MissionsChain, AClaimPaysCustomersTimesMultiplierHatsOnlyAfterResearchAndGivesTheNextMission) {
    struct Case {
        bool doubleEarning;
        bool research;
        double cash;
        std::int64_t hats;
    };
    for (const Case c : {Case{false, false, 60.0, 0}, Case{true, false, 120.0, 0}, Case{false, true, 60.0, 4}}) {
        MissionsWorld m;
        m.doubleEarning = c.doubleEarning;
        m.world->prefs().SetInt(MissionsManager::ResearchFTUEFinished, c.research ? 1 : 0);
        // Mission 0 is the first to complete, so the reward rule leaves its authored hats in
        // place.
        m.AddServeMission(0).missionDatas.chefsHatRewardCount = 4;
        // A target of 50 keeps the other missions open with 12 customers served, so the claim
        // concerns row 0 alone.
        for (std::int32_t id = 1; id < 4; ++id) m.AddServeMission(id, 50.0f);
        m.Launch();
        ASSERT_EQ(RowIds(m), (std::vector<std::int32_t>{0, 1, 2}));
        // The counter is set without the serve check, so it is the skip that completes the row and
        // stores the 12 customers the payout is based on.
        m.save->allSaveDatas.diningcustomersServed = 12;
        m.chain->SkipMissionButtonClicked(*m.Row(0));
        EXPECT_EQ(m.Row(0)->customerCountWhenMissionCompleted, 12);
        const double cashBefore = m.wallet->CashCount();
        m.chain->ClaimReward1x(*m.Row(0));
        EXPECT_DOUBLE_EQ(m.wallet->CashCount() - cashBefore, c.cash);
        EXPECT_EQ(m.save->allSaveDatas.economyDatas.chefsHat, c.hats);
        EXPECT_EQ(RowIds(m), (std::vector<std::int32_t>{1, 2, 3}));
    }
}

// Two ways to end. The first case registers ids 197 to 200, yet 200 is never given. The second has
// no kind for id 4, and the chain stops there instead of looking further.
TEST(MissionsChain, TheChainEndsAfterId199OrAtAGapAndTheRowsDrain) {
    struct Case {
        std::int32_t firstId;
        std::int32_t kinds;
        std::vector<std::int32_t> given;
    };
    for (const Case& c : {Case{197, 4, {197, 198, 199}}, Case{0, 4, {0, 1, 2, 3}}}) {
        AllSaveDatas state;
        state.missionIndex = c.firstId;
        MissionsWorld m(state);
        for (std::int32_t id = c.firstId; id < c.firstId + c.kinds; ++id) m.AddServeMission(id);
        m.Launch();
        std::vector<std::int32_t> given;
        // Claims from the front until no rows are left, so the ids come out in the order given.
        // The loop ends only because a claim removes its row.
        while (!m.Rows().empty()) {
            const std::int32_t id = m.Rows().front().missionDatas.missionID;
            given.push_back(id);
            CompleteAndClaim(m, id);
        }
        EXPECT_EQ(given, c.given) << c.firstId;
    }
}

// The save starts with a prestige level of 0, a negative index and a completed id listed twice.
// Launch raises the level to 1, starts giving from id 0 and reduces the list to a single 7.
TEST(MissionsChain, CompletionsAreBookedOnceAndDamagedSavedValuesAreRead) {
    AllSaveDatas state;
    state.currentPrestigeLevel = 0;
    state.missionIndex = -4;
    state.completedMissionsIndices = {7, 7};
    MissionsWorld m(state);
    for (std::int32_t id = 0; id < 3; ++id) m.AddServeMission(id);
    Engine::Testing::LogCapture logs;
    m.Launch();
    EXPECT_EQ(m.save->allSaveDatas.currentPrestigeLevel, 1);
    EXPECT_EQ(RowIds(m), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(m.save->allSaveDatas.completedMissionsIndices, (std::vector<std::int32_t>{7}));

    // Completed by gems, then the action happens again: booked once.
    m.chain->SkipMissionButtonClicked(*m.Row(0));
    // Serving meets the target of a row already completed by the skip. A second booking would show
    // as a second event or a repeated id 0.
    Serve(m);
    EXPECT_EQ(m.DesignEvents("missions:mission_1"), 1);
    EXPECT_EQ(std::count(m.save->allSaveDatas.completedMissionsIndices.begin(),
                         m.save->allSaveDatas.completedMissionsIndices.end(), 0), 1);
}

// Without the tutorial key, Launch gives no rows and the chain waits for StartInitializeMissions.
// Two missions are then completed and claimed, but each hook counts 1, so a hook is used up by its
// first run.
TEST(MissionsChain, AStartWithoutTheMissionsTutorialStaysIdleAndTheHooksRunOnce) {
    MissionsWorld m;
    for (std::int32_t id = 0; id < 4; ++id) m.AddServeMission(id);
    m.Launch(false);
    EXPECT_TRUE(m.Rows().empty());
    EXPECT_FALSE(m.chain->missionsInitialized);

    int completed = 0;
    int claimed = 0;
    m.chain->AfterCompletingMissionFTUE = [&] { ++completed; };
    m.chain->AfterClaimingRewardFTUE = [&] { ++claimed; };
    m.chain->StartInitializeMissions();
    m.chain->StartInitializeMissions();  // a second start-up does nothing
    m.world->Advance(0.2f);
    EXPECT_EQ(RowIds(m), (std::vector<std::int32_t>{0, 1, 2}));
    CompleteAndClaim(m, 0);
    CompleteAndClaim(m, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(claimed, 1);
    // With four kinds registered, the first claim brings in id 3 and the second finds nothing more
    // to give.
    EXPECT_EQ(RowIds(m), (std::vector<std::int32_t>{2, 3}));
}

// Row 8 is hidden with a given time that cannot be read, and row 40 has no registered kind.
// Neither is dropped at launch.
TEST(MissionsChain, AnUnreadableGivenTimeCountsAsGivenNowAndASavedRowWithoutItsKindStillPays) {
    AllSaveDatas state;
    state.missionIndex = 9;
    MissionProgress hidden;
    hidden.missionDatas.missionID = 8;
    hidden.missionGivenDateTime = "";
    MissionProgress orphan;
    orphan.missionDatas.missionID = 40;
    orphan.missionDatas.cashMultiplier = 2;
    orphan.missionRevealed = true;
    orphan.missionsCompleted = true;
    orphan.customerCountWhenMissionCompleted = 10;
    state.missionsProgresses = {hidden, orphan};
    MissionsWorld m(state);
    m.chain->missionReavelTime = 60;
    m.AddServeMission(8);
    m.AddServeMission(9);
    Engine::Testing::LogCapture logs;
    m.Launch();
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "no readable given time"), 1);
    EXPECT_FALSE(m.Row(8)->missionRevealed);
    // The launch time is written into the row, so the 60 s wait starts there and the warning is
    // not repeated later.
    EXPECT_FALSE(m.Row(8)->missionGivenDateTime.empty());
    m.world->Advance(61.0f);
    EXPECT_TRUE(m.Row(8)->missionRevealed);
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Warning, "no readable given time"), 1);

    const double before = m.wallet->CashCount();
    m.chain->ClaimReward1x(*m.Row(40));
    // The payout comes from the row itself, 10 customers times 2, so no kind is needed.
    EXPECT_DOUBLE_EQ(m.wallet->CashCount() - before, 20.0);
    EXPECT_EQ(RowIds(m), (std::vector<std::int32_t>{8, 9}));
}

// Eating speed is at level 3 with a target of 5. A newly given row starts at 3, while a loaded row
// keeps the 2 it was saved with until the next eating time check lifts it to 3. Both stay below 5,
// so the mission remains open.
TEST(MissionsChain, ARowGivenNowShowsTheStandingItsKindReadAndASavedRowKeepsItsProgress) {
    const auto make = [](MissionsWorld& m) {
        auto& kind = m.world->CreateGameObject("Eating").AddComponent<DiningUpgradeMission>();
        kind.upgradeType = DiningUpgradeMission::UpgradeType::EatingTimeUpgrade;
        kind.missionDatas.missionID = 0;
        kind.missionDatas.toValue = 5;
        return &kind;
    };
    AllSaveDatas state;
    state.customerEatingSpeedData.eatingSpeedUpgradeDatas.level = 3;
    MissionProgress row;
    {
        MissionsWorld given(state);
        make(given);
        given.Launch();
        ASSERT_NE(given.Row(0), nullptr);
        EXPECT_FLOAT_EQ(given.Row(0)->missionDatas.currentValue, 3);
        // Copied out because the first world, and its rows, end with this block.
        row = *given.Row(0);
    }
    row.missionDatas.currentValue = 2;
    state.missionsProgresses = {row};
    // Marks mission 0 as already given, so the second launch loads its row rather than giving it
    // anew.
    state.missionIndex = 1;
    MissionsWorld loaded(state);
    make(loaded);
    loaded.Launch();
    EXPECT_FLOAT_EQ(loaded.Row(0)->missionDatas.currentValue, 2);
    EXPECT_FALSE(loaded.Row(0)->missionsCompleted);
    loaded.customers->CheckForEatingTimeUpgradeMissions();
    EXPECT_FLOAT_EQ(loaded.Row(0)->missionDatas.currentValue, 3);
}

}  // namespace
}  // namespace Game::Testing
