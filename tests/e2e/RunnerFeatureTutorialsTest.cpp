// Half an hour of autoplay from a fresh folder: the missions, chained and
// panel tutorials all end by following the hand, each within its minutes.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TutorialEventTimes.h"

namespace {

// An event's name and the latest minute of play at which it may first be sent.
struct EventBound {
    const char* event;
    double minutes;
};

// Each event sent once, first by its minute.
void ExpectEachOnceBy(const TestSupport::TutorialEventTimes& events, std::initializer_list<EventBound> bounds) {
    for (const EventBound& bound : bounds) {
        SCOPED_TRACE(bound.event);
        // The key is looked up first because at() throws on a missing one. ASSERT leaves only this
        // helper: the bounds after a missing event go unchecked, but the calling test goes on and
        // still removes its folder.
        ASSERT_EQ(events.count.count(bound.event), 1u);
        EXPECT_EQ(events.count.at(bound.event), 1);
        // Bounds are in minutes and the recorded times in seconds: a bound of 8.0 allows a first
        // sending up to and including second 480.
        EXPECT_LE(events.firstAt.at(bound.event), bound.minutes * 60.0);
    }
}

TEST(RunnerFeatureTutorials, TheAutoplayEndsEachTutorialByItsMinuteAndSendsItsLastEventOnce) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "half an hour of simulated play is for the plain suite";
#endif
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-feature-tutorials");
    int status = -1;
    // 1800 seconds are 30 minutes, so the latest bound below, 28, falls inside the run. The fixed
    // seed and start time keep those minutes the same from one run of the test to the next.
    const std::string out = TestSupport::RunRestaurant(
        "--data-dir " + folder.string() + " --start-time 2026-12-27T09:00:00.0000000+00:00 --seconds 1800 --autoplay --seed 1",
        status);
    ASSERT_EQ(status, 0) << out;
    // EXPECT lets the loop go on after a miss, so one run names every key that is absent from the
    // summary.
    for (const char* key : {"MissionFTUEDone=1", "SuppliesFTUEFinished=1", "MarketingFTUEFinished=1",
                            "MechanicFTUEFinished=1", "MechanicRepairFTUETriggeredOnBurgerMachine=1",
                            "ResearchFTUEFinished=1", "ManagersFTUEFinished=1"})
        EXPECT_NE(out.find(key), std::string::npos) << key << "\n" << out;
    // The events are read from the data folder, so this must come before the folder is removed.
    const TestSupport::TutorialEventTimes events = TestSupport::ReadTutorialEvents(folder);
    // Each key is written at or before its tutorial's last event: the event's
    // minute bounds the key's. The bounds hold once the onboarding is real too.
    ExpectEachOnceBy(events, {
                                 {"ftue:p1:mission_01_close", 8.0},
                                 {"ftue:p1:ftue_supply_finished", 12.0},
                                 {"ftue:p1:ftue_unlock_marketing", 15.0},
                                 {"ftue:p1:ftue_mechanic_finished", 25.0},
                                 {"ftue:p1:ftue_unlock_research", 25.0},
                                 {"ftue:p1:ftue_unlock_managers", 28.0},
                             });
    std::filesystem::remove_all(folder);
}

TEST(RunnerFeatureTutorials, WithinAnHourTheNewChannelsMachinesAndCharactersAreEachTaughtOnceThroughTheHand) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "an hour of simulated play is for the plain suite";
#endif
    // Three seeds give three different hours, so the bounds must hold for more than one course of
    // play. The trace adds the seed to a failure's message.
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        // The onboarding's key is written on this folder's first start.
        const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-channel-tutorials");
        int status = -1;
        // The run lasts 60 minutes, the same as the last bound below: the drone delivery event may
        // come at any time in the hour, but it must come.
        const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() +
                                                               " --start-time 2026-12-27T09:00:00.0000000+00:00 --seconds 3600 --autoplay --seed " +
                                                               std::to_string(seed),
                                                           status);
        ASSERT_EQ(status, 0) << out;
        // Every tutorial key is 1 by the hour's end.
        const auto keys = out.find("tutorials:");
        // substr throws when its start is past the end, so a missing line has to stop the test
        // here.
        ASSERT_NE(keys, std::string::npos) << out;
        // Cuts out just the one line of keys, so that a "=0" elsewhere in the output cannot fail
        // the check. If no newline follows, the length is larger than what is left and substr
        // stops at the end of the text.
        const std::string line = out.substr(keys, out.find('\n', keys) - keys);
        // One search covers all the keys without naming them: a line such as "A=1 B=0" fails, "A=1
        // B=1" passes.
        EXPECT_EQ(line.find("=0"), std::string::npos) << line;
        const TestSupport::TutorialEventTimes events = TestSupport::ReadTutorialEvents(folder);
        ExpectEachOnceBy(events, {
                                     {"ftue:p1:unlock_fries_machine", 15.0},
                                     {"ftue:p1:ftue_unlock_vip_customers", 22.0},
                                     {"ftue:p1:ftue_sleeping_finished", 22.0},
                                     {"ftue:p1:ftue_unlock_drive_thru", 38.0},
                                     {"ftue:p1:ftue_auto_production_finished", 45.0},
                                     {"ftue:p1:ftue_unlock_drone_delivery", 60.0},
                                 });
        // Each seed has its own folder, removed before the next seed starts, so no hour begins
        // from another's save.
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
