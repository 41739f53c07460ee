/*
 * Runs an FTUEManager inside a small simulated world and checks which tutorial step it starts,
 * when, and what it writes to the save, the preferences, the HUD and the log. A typical test
 * builds a SequencerWorld, writes preference keys, then advances simulated time so that the
 * manager's start logic reads those keys. Fake steps register themselves and note the time of
 * every start, and tests find them again by sorted position. The "tutorial on screen" flag is
 * shared by steps and manager, and tests clear it by hand to end a tutorial. The customer count
 * and the held customer are static, so they are reset between tests.
 */
#include "game/ftue/FTUEManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/TutorialStepStandIn.h"
#include "game/missions/MissionsManager.h"
#include "game/upgrades/rv/RvManager.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

// A step that records when the sequencer starts it; one that holds the
// screen sets the flag as a real step's first screen does.
class FakeStep : public Engine::Component, public IFTUE {
public:
    // Assigned after AddComponent returns, so the step registers in Start, when the index is
    // already final.
    int index = 0;
    bool holdsScreen = false;
    // Declines its start as a purchase tutorial does while the cash is short.
    bool declines = false;
    // Backs the flag the manager reads and sets through the interface; Execute clears it again to
    // report a declined start.
    bool triggered = false;
    // World time of each Execute call: the size counts the starts asked for, the values let tests
    // measure delays.
    std::vector<double> executedAt;

    void Start() override { FTUEManager::Instance()->RegisterFTUE(*this); }
    void Execute() override {
        // Recorded before the decline check, so a refused start counts too; the purchase tutorial
        // test relies on that.
        executedAt.push_back(world().time().time());
        if (declines) triggered = false;
        // Nothing in the fake clears this flag again, so the screen stays taken until the test
        // sets it to false.
        if (holdsScreen) FTUEManager::Instance()->ftueIsBeingShown = true;
    }
    int GetFTUEIndex() const override { return index; }
    bool FtueTriggerred() const override { return triggered; }
    void SetFtueTriggerred(bool value) override { triggered = value; }
};

// A sequencer with fake steps at chosen indices, a save state, the HUD
// registry, the offer scheduler and the mission chain; `prefsFile` makes
// launches share one preference file.
struct SequencerWorld {
    // Owns the objects behind the raw pointers below, which dangle once it is reset. It is a
    // unique_ptr so that a test can tear the world down early.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    FTUEManager* ftue = nullptr;
    SaveDatasManager* save = nullptr;
    GlobalVariablesContainer* registry = nullptr;
    RvManager* offers = nullptr;
    MissionsManager* missions = nullptr;
    // In creation order, duplicates and out-of-range indices included, whereas At() looks steps up
    // in the manager's sorted list.
    std::vector<FakeStep*> steps;

    explicit SequencerWorld(const std::vector<int>& indices, const std::filesystem::path& prefsFile = {}) {
        // The shared file goes in before Build, so the components created there already belong to
        // a world with the right preferences.
        if (!prefsFile.empty()) world->SetPrefs(Engine::Prefs::OpenFile(prefsFile));
        // A static counter that outlives any world; a value left by another test could reach a
        // trigger point's target during start.
        OrderAndPayMachineManager::totalCustomerOrdered = 0;
        world->Build([&] {
            Engine::GameObject& managers = world->CreateGameObject("Managers");
            save = &managers.AddComponent<SaveDatasManager>(AllSaveDatas{});
            registry = &managers.AddComponent<GlobalVariablesContainer>();
            // Groups are pushed in button index order, because HudShown uses HudButtonIndex(name)
            // as the position in this vector.
            for (std::int32_t i = 0; i < GlobalVariablesContainer::HudButtonCount; ++i) {
                auto& group = world->CreateGameObject(std::string(GlobalVariablesContainer::HudButtonNames[i]))
                                  .AddComponent<Engine::CanvasGroup>();
                // Starts hidden, so a button found visible later must have been shown by the code
                // under test.
                group.SetAlpha(0.0f);
                registry->hudButtons.push_back(group);
            }
            offers = &managers.AddComponent<RvManager>();
            missions = &managers.AddComponent<MissionsManager>();
            ftue = &world->CreateGameObject("Tutorials").AddComponent<FTUEManager>();
            for (int index : indices) {
                auto& step = world->CreateGameObject("Step").AddComponent<FakeStep>();
                step.index = index;
                steps.push_back(&step);
            }
        });
    }
    ~SequencerWorld() { OrderAndPayMachineManager::totalCustomerOrdered = 0; }

    // The cast holds because the steps built in this world are all FakeStep. The manager's list
    // must already be filled, so run at least one frame first.
    FakeStep& At(int position) const { return *static_cast<FakeStep*>(ftue->At(position)); }
    bool HudShown(const char* name) const {
        return registry->hudButtons[static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(name))]->alpha() > 0.5f;
    }
    // Call this before advancing time when the keys are meant to steer the start logic, which
    // reads them shortly after launch.
    void Keys(std::initializer_list<std::pair<const char*, int>> keys) const {
        for (const auto& [key, value] : keys) world->prefs().SetInt(key, value);
    }
    // An absent key reads as 0, the same as one stored as 0; use HasKey where the difference
    // matters.
    int Key(const char* key) const { return world->prefs().GetInt(key, 0); }
};

// Gives one index per position, 0 to PositionCount - 1, so that after sorting each step's position
// equals its index.
std::vector<int> AllPositions() {
    std::vector<int> indices(FTUEManager::PositionCount);
    for (int i = 0; i < FTUEManager::PositionCount; ++i) indices[static_cast<std::size_t>(i)] = i;
    return indices;
}

// Sorting has to be stable and must drop indices outside the list. From {-1, 0, 1, 11, 2}, the -1
// and 11 go and {0, 1, 2} stays.
TEST(FTUEManager, SortsStepsByIndexDroppingThoseOutsideTheList) {
    struct Case {
        std::vector<int> registered;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {{7, 2, 10, 0, 5, 9, 1, 4, 8, 3, 6}, AllPositions()},
        // Two 3s and no 4: both stay, in registration order, and shift the rest.
        {{0, 1, 2, 3, 3, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 3, 5, 6, 7, 8, 9, 10}},
        {{-1, 0, 1, 11, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SequencerWorld w(c.registered);
        w.world->Advance(0.25f);
        std::vector<int> sorted;
        for (const auto& step : w.ftue->ftues) sorted.push_back(step->GetFTUEIndex());
        EXPECT_EQ(sorted, c.sorted);
    }
    // The second 3 sits at position 4, so it is armed as the mechanic tutorial.
    SequencerWorld w({0, 1, 2, 3, 3, 5, 6, 7, 8, 9, 10});
    // With onboarding, missions and supplies done, the mechanic position is the next to be armed
    // at start.
    w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {TutorialKeys::SuppliesFTUEFinished, 1}});
    w.world->Advance(0.3f);
    // Both steps report index 3, so only their place in the sorted list tells them apart: the
    // first registered is at position 3, the second at 4.
    EXPECT_TRUE(w.steps[3]->executedAt.empty());
    EXPECT_EQ(w.steps[4]->executedAt.size(), 1u);
}

// Each block marks one more tutorial as finished than the block before, and expects the start
// logic to arm the following one.
TEST(FTUEManager, StartFollowsTheKeys) {
    {
        SequencerWorld w(AllPositions());
        w.world->StepFrame();
        // Already true after one frame, well before the onboarding step itself runs at about 0.2
        // s.
        EXPECT_TRUE(w.ftue->inFTUE);
        w.world->Advance(0.25f);
        ASSERT_EQ(w.At(FTUEManager::Onboarding).executedAt.size(), 1u);
        // The start falls on a frame, so the measured time may be slightly off 0.2 s.
        EXPECT_NEAR(w.At(FTUEManager::Onboarding).executedAt[0], 0.2, 0.02);
        EXPECT_TRUE(w.ftue->inFTUE) << "only the onboarding's end clears it";
    }
    {
        // Onboarded, missions tutorial not done: the chain starts over.
        SequencerWorld w(AllPositions());
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}});
        // Leftover progress that the restart has to discard; the index must come back as 0.
        w.save->allSaveDatas.missionIndex = 7;
        w.save->allSaveDatas.missionsProgresses.resize(3);
        const double cash = w.save->allSaveDatas.economyDatas.cash;
        // Stops just short of the expected start near 2.2 s: the chain must already be reset and
        // initialized while the step has not run. The next 0.2 s carries the clock to 2.3 s, past
        // it.
        w.world->Advance(2.1f);
        EXPECT_FALSE(w.ftue->inFTUE);
        EXPECT_TRUE(w.At(FTUEManager::Missions).executedAt.empty());
        EXPECT_EQ(w.save->allSaveDatas.missionIndex, 0);
        EXPECT_TRUE(w.missions->missionsInitialized);
        w.world->Advance(0.2f);
        ASSERT_EQ(w.At(FTUEManager::Missions).executedAt.size(), 1u);
        EXPECT_NEAR(w.At(FTUEManager::Missions).executedAt[0], 2.2, 0.03);
        EXPECT_EQ(w.save->allSaveDatas.economyDatas.cash, cash) << "no second reward";
        EXPECT_FALSE(w.offers->rvStarted);
    }
    {
        // Missions done, supplies not: supplies armed, the restaurant opened up, offers on once.
        SequencerWorld w(AllPositions());
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}});
        int checks = 0;
        // Keeps its default target, which a customer count of 0 already reaches, so it counts how
        // often the start logic runs the trigger check.
        w.ftue->ftueTriggerPointByMissions.emplace_back().missionTriggerEvent.AddPersistent([&] { ++checks; });
        w.world->Advance(0.3f);
        EXPECT_EQ(w.At(FTUEManager::Supplies).executedAt.size(), 1u);
        EXPECT_TRUE(w.At(FTUEManager::Mechanic).executedAt.empty());
        for (const char* button : {"ProductionUpgrades", "Missions", "OrderMachine", "Parking", "DiningArea", "StaffsUpgrades"})
            EXPECT_TRUE(w.HudShown(button)) << button;
        // Stays hidden because its own tutorial key is not set; the buttons above need no feature
        // key.
        EXPECT_FALSE(w.HudShown("Marketing"));
        // Despite its name, this key is 1 while the supplies tutorial has only just started and no
        // feature tutorial is finished.
        EXPECT_EQ(w.Key(FTUEManager::AllFTUEDone), 1);
        EXPECT_EQ(w.Key(FTUEManager::CanStartRV), 1);
        EXPECT_TRUE(w.offers->rvStarted);
        EXPECT_EQ(checks, 1);
    }
    {
        SequencerWorld w(AllPositions());
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {TutorialKeys::SuppliesFTUEFinished, 1}});
        w.world->Advance(0.3f);
        EXPECT_TRUE(w.At(FTUEManager::Supplies).executedAt.empty());
        EXPECT_EQ(w.At(FTUEManager::Mechanic).executedAt.size(), 1u);
    }
}

// Features unlocked in an earlier launch must come back from their keys alone, with no trigger
// called in this one.
TEST(FTUEManager, FinishedFeatureTutorialsShowTheirButtonsAndTables) {
    struct Case {
        const char* key;
        std::vector<const char*> buttons;
        bool marketingTable;
        bool researchTable;
    };
    const Case cases[] = {
        {TutorialKeys::MarketingFTUEFinished, {"Marketing"}, true, false},
        {TutorialKeys::DriveThruFTUEFinished, {"DeliveryUpgrades", "Orders"}, false, false},
        {TutorialKeys::DroneDeliveryFTUEFinished, {"DeliveryUpgrades", "Orders"}, false, false},
        {TutorialKeys::ResearchFTUEFinished, {"Research"}, false, true},
        {TutorialKeys::ManagersFTUEFinished, {"Managers"}, false, false},
    };
    for (const Case& c : cases) {
        SequencerWorld w(AllPositions());
        // Supplies is left unfinished on purpose or not, the feature's button must appear either
        // way, since restoring it depends on the feature's own key.
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {c.key, 1}});
        Engine::GameObject& marketing = w.world->CreateGameObject("MarketingTable");
        Engine::GameObject& research = w.world->CreateGameObject("ResearchTable");
        // Both tables start inactive, so an active one at the end was switched on by the manager.
        marketing.SetActive(false);
        research.SetActive(false);
        w.ftue->marketingTable = marketing;
        w.ftue->researchAreaTable = research;
        w.world->Advance(0.3f);
        for (const char* button : c.buttons) EXPECT_TRUE(w.HudShown(button)) << c.key << " " << button;
        int shown = 0;
        // Adds the booleans as 0 or 1 to catch extra buttons: for Research the sum must be 1, and
        // a stray Orders button would make it 2.
        for (const char* button : {"Marketing", "DeliveryUpgrades", "Orders", "Research", "Managers"}) shown += w.HudShown(button);
        EXPECT_EQ(shown, static_cast<int>(c.buttons.size())) << c.key;
        EXPECT_EQ(marketing.activeSelf(), c.marketingTable) << c.key;
        EXPECT_EQ(research.activeSelf(), c.researchTable) << c.key;
    }
}

// Four calls over two launches sharing one preference file must pay one reward and send one
// continue event.
TEST(FTUEManager, TheOnboardingRewardIsPaidOnceEver) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("ftue-reward");
    const std::filesystem::path prefs = folder / "prefs.db";
    int continues = 0;
    {
        SequencerWorld w(AllPositions(), prefs);
        w.world->StepFrame();
        // Repeats within a single launch; the second world below covers a repeat after a restart.
        for (int i = 0; i < 3; ++i) w.ftue->EndOnboardingFTUE();
        // Counted before this world is destroyed, since its accepted events are read from the
        // world itself.
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*w.world))
            continues += e.eventId.find("ftue_continue") != std::string::npos;
        // Writes the keys out before the world goes away, so the second launch can read them from
        // the file.
        w.world->prefs().Flush();
    }
    SequencerWorld w(AllPositions(), prefs);
    w.world->Advance(0.3f);
    w.ftue->EndOnboardingFTUE();
    for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*w.world))
        continues += e.eventId.find("ftue_continue") != std::string::npos;
    // Compared with the amount of exactly one reward, so a further payment from any of the four
    // calls would show up as a larger balance.
    EXPECT_EQ(w.save->allSaveDatas.economyDatas.cash, FTUEManager::OnboardingCashReward);
    EXPECT_EQ(w.save->allSaveDatas.economyDatas.gems, FTUEManager::OnboardingGemsReward);
    EXPECT_EQ(continues, 1);
    // Destroys the world before its preference file is deleted. The destructor of w touches just
    // the static counter, so it can still run afterwards, but the raw pointers in w must not be
    // used any more.
    w.world.reset();
    std::filesystem::remove_all(folder);
}

// A tutorial shown at the start of the test; B and C triggered meanwhile.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These keys leave the start logic no step to arm, so the tests begin with none of the
        // fake steps running.
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {TutorialKeys::SuppliesFTUEFinished, 1},
                {FTUEManager::MechanicFTUEFinished, 1}});
        // Every step now keeps the screen once started, so the next one in line cannot start until
        // the test clears the flag.
        for (FakeStep* step : w.steps) step->holdsScreen = true;
        w.world->Advance(0.3f);
        // A is nothing but the raised flag; no fake step stands behind it.
        w.ftue->ftueIsBeingShown = true;  // A
    }
    SequencerWorld w{AllPositions()};
};

// Triggers that arrive while the screen is taken are queued in order, and the wait is measured
// from the end of the running tutorial, not from the trigger.
TEST_F(QueueTest, LinedUpTutorialsStartOneAtATime) {
    w.ftue->TriggerDriveThruFTUE();  // B
    w.ftue->TriggerManagersFTUE();   // C
    EXPECT_TRUE(w.At(FTUEManager::DriveThru).executedAt.empty());
    // B must not use up its wait while A is still on screen, so time passes here before A ends.
    w.world->Advance(3.0f);
    const double ended = w.world->time().time();
    w.ftue->ftueIsBeingShown = false;  // A ends
    // One second more than the latest start allowed. A ends at about 3.3 s, so B is due between
    // 8.3 and 10.35 s and the clock stops near 11.3 s.
    w.world->Advance(8.0f);
    FakeStep& b = w.At(FTUEManager::DriveThru);
    FakeStep& c = w.At(FTUEManager::Managers);
    ASSERT_EQ(b.executedAt.size(), 1u);
    EXPECT_GE(b.executedAt[0], ended + 5.0);
    // The extra 0.05 s allows for the start falling on a frame boundary.
    EXPECT_LE(b.executedAt[0], ended + 7.0 + 0.05);
    EXPECT_TRUE(c.executedAt.empty()) << "C waits for B";
    EXPECT_EQ(w.Key(TutorialKeys::ManagersFTUEFinished), 0) << "written when C starts";
    const double bEnded = w.world->time().time();
    w.ftue->ftueIsBeingShown = false;  // B ends
    w.world->Advance(8.0f);
    ASSERT_EQ(c.executedAt.size(), 1u);
    EXPECT_GE(c.executedAt[0], bEnded + 5.0);
    EXPECT_EQ(w.Key(TutorialKeys::ManagersFTUEFinished), 1);
}

// The screen must be checked again when the wait is over, not just when it begins, or B would
// start on top of D.
TEST_F(QueueTest, AStepStartedDuringTheWaitHoldsTheLinedUpOneBack) {
    w.ftue->TriggerDriveThruFTUE();  // B
    w.ftue->ftueIsBeingShown = false;
    w.world->Advance(3.0f);  // B's 5 s run
    // Bypasses the manager's queue and simply raises the flag, 3 s into B's wait.
    w.At(FTUEManager::Research).Execute();  // D, started directly
    // Brings the time since A ended to 9 s, beyond the 7 s limit, so B is being held back by D and
    // not by its own delay.
    w.world->Advance(6.0f);
    EXPECT_TRUE(w.At(FTUEManager::DriveThru).executedAt.empty());
    w.ftue->ftueIsBeingShown = false;
    // With D gone, the 5 to 7 s wait fits into these 8 s, so B was kept in the queue and not
    // dropped.
    w.world->Advance(8.0f);
    EXPECT_EQ(w.At(FTUEManager::DriveThru).executedAt.size(), 1u);
}

// Ending the onboarding again must neither restart the missions step nor reset a chain that is
// under way.
TEST(FTUEManager, TheMissionsTutorialRunsOncePerLaunch) {
    SequencerWorld w(AllPositions());
    w.Keys({{FTUEManager::OnBoardFTUEDone, 1}});
    w.world->Advance(2.3f);
    FakeStep& missions = w.At(FTUEManager::Missions);
    ASSERT_EQ(missions.executedAt.size(), 1u);
    // Stands for progress made since the start; a second reset would put it back to 0.
    w.save->allSaveDatas.missionIndex = 4;
    w.ftue->EndOnboardingFTUE();
    w.ftue->EndOnboardingFTUE();
    // Longer than the 2.2 s the first start needed, so a wrongly scheduled second one would have
    // run by now.
    w.world->Advance(3.0f);
    EXPECT_EQ(missions.executedAt.size(), 1u);
    EXPECT_EQ(w.save->allSaveDatas.missionIndex, 4) << "the running chain is not reset";
}

// Each trigger is called twice in a row with the screen free, so the first call starts the step at
// once and the second must be ignored.
TEST(FTUEManager, FeatureTriggersWriteTheirKeysAtStartOrEndAndAbsorbRepeats) {
    struct Case {
        FTUEManager::Operation trigger;
        int position;
        const char* key;
        // True where the key is written as the step starts. False where it still reads 0 after the
        // start, so the repeated call has to be stopped by the step's triggered flag instead.
        bool keyAtStart;
    };
    const Case cases[] = {
        {&FTUEManager::TriggerMarketingFTUE, FTUEManager::Marketing, TutorialKeys::MarketingFTUEFinished, false},
        {&FTUEManager::TriggerDriveThruFTUE, FTUEManager::DriveThru, TutorialKeys::DriveThruFTUEFinished, false},
        {&FTUEManager::TriggerDroneDeliveryFTUE, FTUEManager::DroneDelivery, TutorialKeys::DroneDeliveryFTUEFinished, false},
        {&FTUEManager::TriggerManagersFTUE, FTUEManager::Managers, TutorialKeys::ManagersFTUEFinished, true},
        {&FTUEManager::TriggerVIPFTUE, FTUEManager::VipCustomers, TutorialKeys::VIPCustomersFTUEFinished, true},
        {&FTUEManager::TriggerResearchFTUE, FTUEManager::Research, TutorialKeys::ResearchFTUEFinished, true},
    };
    for (const Case& c : cases) {
        SequencerWorld w(AllPositions());
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {TutorialKeys::SuppliesFTUEFinished, 1},
                {FTUEManager::MechanicFTUEFinished, 1}});
        w.world->Advance(0.3f);
        (w.ftue->*c.trigger)();
        (w.ftue->*c.trigger)();
        EXPECT_EQ(w.At(c.position).executedAt.size(), 1u) << c.key;
        EXPECT_EQ(w.Key(c.key), c.keyAtStart ? 1 : 0) << c.key;
    }
    // A finished tutorial's trigger does nothing.
    SequencerWorld w(AllPositions());
    w.Keys({{TutorialKeys::MarketingFTUEFinished, 1}, {FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}});
    w.world->Advance(0.3f);
    w.ftue->TriggerMarketingFTUE();
    // The finished key alone blocks the start, as this step's triggered flag was not set in this
    // launch.
    EXPECT_TRUE(w.At(FTUEManager::Marketing).executedAt.empty());
}

// The log line may follow only a start the step accepted, and a declined one must leave the
// trigger usable.
TEST(FTUEManager, APurchaseTutorialIsLoggedAsStartedOnlyWhenItStarts) {
    struct Case {
        FTUEManager::Operation trigger;
        int position;
        const char* started;
    };
    const Case cases[] = {
        {&FTUEManager::TriggerDriveThruFTUE, FTUEManager::DriveThru, "Drive Thru FTUE Started!"},
        {&FTUEManager::TriggerDroneDeliveryFTUE, FTUEManager::DroneDelivery, "Drone Delivery FTUE Started!"},
    };
    for (const Case& c : cases) {
        SequencerWorld w(AllPositions());
        w.Keys({{FTUEManager::OnBoardFTUEDone, 1}, {FTUEManager::MissionFTUEDone, 1}, {TutorialKeys::SuppliesFTUEFinished, 1},
                {FTUEManager::MechanicFTUEFinished, 1}});
        w.world->Advance(0.3f);
        FakeStep& step = w.At(c.position);
        step.declines = true;
        // Created after the start logic has run, so the counts below cover just the trigger calls.
        Engine::Testing::LogCapture log;
        (w.ftue->*c.trigger)();
        (w.ftue->*c.trigger)();
        // Execute clears the triggered flag when it declines, so the second call reaches the step
        // again instead of being absorbed.
        EXPECT_EQ(step.executedAt.size(), 2u) << "a declined start is asked again: " << c.started;
        EXPECT_EQ(log.CountContaining(Engine::LogType::Log, c.started), 0u);
        step.declines = false;
        (w.ftue->*c.trigger)();
        (w.ftue->*c.trigger)();
        // Two declined calls plus one accepted make 3; the fourth call is absorbed because the
        // flag now stays set.
        EXPECT_EQ(step.executedAt.size(), 3u) << c.started;
        EXPECT_EQ(log.CountContaining(Engine::LogType::Log, c.started), 1u);
    }
}

// Builds its own world because SequencerWorld fills the positions with FakeStep. It also has no
// save, HUD registry, offers or missions.
TEST(FTUEManager, AStandInPositionIsLeftAloneByItsTrigger) {
    Engine::Testing::TestWorld world;
    FTUEManager* ftue = nullptr;
    world.Build([&] {
        ftue = &world.CreateGameObject("Tutorials").AddComponent<FTUEManager>();
        for (int i = 0; i < FTUEManager::PositionCount; ++i)
            world.CreateGameObject("Step").AddComponent<TutorialStepStandIn>().ftueIndex = i;
    });
    world.prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
    world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    world.Advance(0.3f);
    Engine::Testing::LogCapture log;
    ftue->TriggerResearchFTUE();
    ftue->TriggerResearchFTUE();
    EXPECT_FALSE(world.prefs().HasKey(TutorialKeys::ResearchFTUEFinished));
    EXPECT_FALSE(ftue->At(FTUEManager::Research)->FtueTriggerred());
    // Two triggers, but the message about Research's position is logged a single time.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "position 10"), 1u);
}

// A trigger point keeps no memory of having fired: it fires again at each check, so whatever is
// bound to it must absorb repeats.
TEST(FTUEManager, TriggerPointsFireAtEveryCheckOnceReached) {
    SequencerWorld w(AllPositions());
    w.world->StepFrame();
    int fired[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        FtueTriggerPointByMission& point = w.ftue->ftueTriggerPointByMissions.emplace_back();
        point.targetCustomerCount = i == 0 ? 10 : 40;
        // Captures i by value, since the loop variable is gone by the time the event fires.
        point.missionTriggerEvent.AddPersistent([&fired, i] { ++fired[i]; });
    }
    // One below the second target, so 10 fires and 40 does not; at exactly 40 the second must fire
    // as well.
    OrderAndPayMachineManager::totalCustomerOrdered = 39;
    w.ftue->CheckForFTUETrigger();
    EXPECT_EQ(fired[0], 1);
    EXPECT_EQ(fired[1], 0);
    OrderAndPayMachineManager::totalCustomerOrdered = 40;
    w.ftue->CheckForFTUETrigger();
    w.ftue->CheckForFTUETrigger();
    // One firing at 39 plus two at 40 give 3 for the first point; the second has just the two at
    // 40.
    EXPECT_EQ(fired[0], 3);
    EXPECT_EQ(fired[1], 2);
}

// Scene data names operations by string. An unknown name gives nullptr, which a caller must test
// before calling through the pointer.
TEST(FTUEManager, TheOperationsOfTheSceneAreFoundByName) {
    EXPECT_EQ(FTUEManager::OperationByName("TriggerVIPFTUE"), &FTUEManager::TriggerVIPFTUE);
    EXPECT_EQ(FTUEManager::OperationByName("ManagersFTUEFinished"), &FTUEManager::ManagersFTUEFinished);
    EXPECT_EQ(FTUEManager::OperationByName("TriggerSomething"), nullptr);
}

// A stored value other than 0 or 1, here 7, counts as finished, so a damaged key does not replay
// its tutorial. Repeated reads warn once.
TEST(FTUEManager, ADamagedKeyIsReportedOnceAndReadAsDone) {
    SequencerWorld w(AllPositions());
    w.world->StepFrame();
    w.Keys({{TutorialKeys::MarketingFTUEFinished, 7}});
    Engine::Testing::LogCapture log;
    EXPECT_TRUE(w.ftue->KeyDone(TutorialKeys::MarketingFTUEFinished));
    w.ftue->TriggerMarketingFTUE();
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "MarketingFTUEFinished"), 1u);
    w.world->Advance(0.3f);
    EXPECT_TRUE(w.At(FTUEManager::Marketing).executedAt.empty());
}

// A kiosk customer and the machine-unlock list with fries' entry bound to a
// tutorial that takes the customer or declines it.
class MachineUnlockTest : public ::testing::Test {
protected:
    // Entry 0 becomes due at 8 customers and entry 1 at 26. Both count their calls and, if take is
    // set, claim the customer.
    void SetUp() override {
        w.world->StepFrame();
        w.ftue->machineUnlockftueTriggerByCustomers.resize(2);
        w.ftue->machineUnlockftueTriggerByCustomers[0].targetCustomerCount = 8;
        w.ftue->machineUnlockftueTriggerByCustomers[1].targetCustomerCount = 26;
        for (int i = 0; i < 2; ++i)
            w.ftue->machineUnlockftueTriggerByCustomers[static_cast<std::size_t>(i)].triggerEvent.AddPersistent([this, i] {
                ++invoked[i];
                if (take) w.ftue->TakeHeldCustomer();
            });
        Engine::GameObject& object = w.world->CreateGameObject("Customer");
        customer = &object.AddComponent<Customer>();
        mover = &object.AddComponent<CustomerMover>();
        // Customer and mover refer to each other, so both links must be set before the ordering
        // path runs.
        customer->customerMover = mover;
        mover->customer = customer;
    }
    // The held customer is static and would otherwise outlive the world that owns it.
    void TearDown() override { FTUEManager::customer = nullptr; }

    SequencerWorld w{AllPositions()};
    Customer* customer = nullptr;
    CustomerMover* mover = nullptr;
    int invoked[2] = {0, 0};
    bool take = true;
};

TEST_F(MachineUnlockTest, TheFirstMachineStillLockedWhoseCountIsReachedHoldsTheCustomer) {
    EXPECT_FALSE(w.ftue->CheckForMachineUnlockTargetCustomer());
    OrderAndPayMachineManager::totalCustomerOrdered = 8;
    ASSERT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_EQ(w.ftue->currentMachineUnlockFTUEIndex, 0);
    // Gets the customer but no entry number; the entry fired is the one the preceding check stored
    // as current, so the check has to come first.
    w.ftue->TriggerMachineUnlockFTUE(*customer);
    EXPECT_EQ(invoked[0], 1);
    EXPECT_EQ(FTUEManager::customer.Get(), customer);
    FTUEManager::customer = nullptr;
    // Fries unlocked: its entry is passed over for the next one.
    w.save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices = {0, 1};
    // Entry i belongs to machine i + 1, so unlocking machine 1 skips entry 0, and a count of 8 is
    // still short of entry 1's 26.
    EXPECT_FALSE(w.ftue->CheckForMachineUnlockTargetCustomer());
    OrderAndPayMachineManager::totalCustomerOrdered = 26;
    ASSERT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_EQ(w.ftue->currentMachineUnlockFTUEIndex, 1);
}

// The check is repeated for each customer, so it logs when the satisfied entry changes and not on
// each success.
TEST_F(MachineUnlockTest, ASatisfiedConditionIsLoggedOncePerChange) {
    Engine::Testing::LogCapture log;
    const auto logged = [&] { return log.CountContaining(Engine::LogType::Log, "Machine Condition Satisfied"); };
    OrderAndPayMachineManager::totalCustomerOrdered = 8;
    // Every kiosk customer asks while the tutorial waits for the cash.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_EQ(logged(), 1u);
    // Another machine's condition is news.
    w.save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices = {0, 1};
    OrderAndPayMachineManager::totalCustomerOrdered = 26;
    EXPECT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_EQ(logged(), 2u);
    // So is the same one satisfied again after a check that found none.
    w.save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices = {0, 1, 2};
    // With machine 2 unlocked too, no entry is left. This failed check makes the manager forget
    // the last logged entry, so the next success is logged again.
    EXPECT_FALSE(w.ftue->CheckForMachineUnlockTargetCustomer());
    w.save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices = {0, 1};
    EXPECT_TRUE(w.ftue->CheckForMachineUnlockTargetCustomer());
    EXPECT_EQ(logged(), 3u);
}

// Holding a customer for an entry without listeners would leave nobody to take or release them, so
// the check fails even though the count is reached.
TEST_F(MachineUnlockTest, AnEntryWithNothingBoundHoldsNoOne) {
    OrderAndPayMachineManager::totalCustomerOrdered = 8;
    // Clearing before the resize discards the listeners bound in SetUp; the new entry starts with
    // none.
    w.ftue->machineUnlockftueTriggerByCustomers.clear();
    w.ftue->machineUnlockftueTriggerByCustomers.resize(1);
    w.ftue->machineUnlockftueTriggerByCustomers[0].targetCustomerCount = 8;
    EXPECT_FALSE(w.ftue->CheckForMachineUnlockTargetCustomer());
}

TEST_F(MachineUnlockTest, ADeclinedCustomerOrdersOnceAndIsLetGo) {
    OrderAndPayMachineManager::totalCustomerOrdered = 8;
    take = false;
    int checks = 0;
    w.ftue->ftueTriggerPointByMissions.emplace_back().missionTriggerEvent.AddPersistent([&] { ++checks; });
    // Enters through the mover, so the whole path runs: the check finds entry 0 due, its tutorial
    // declines, and the customer goes on to order.
    mover->CheckCanOrder();
    EXPECT_EQ(invoked[0], 1);
    // Not taken by the tutorial, so the static handle must be empty again and the customer free to
    // move on.
    EXPECT_FALSE(FTUEManager::customer);
    // The inner order checks the triggers once, the outer call once more.
    EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace Game
