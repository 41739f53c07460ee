/*
 * Runs a save manager inside a simulated game world and compares its state with the text it leaves
 * in a preference store. The store is in memory unless a test opens a file. Loading happens while
 * the manager is built, so a test that wants a stored save must write it to prefs before calling
 * Create. Frames are then stepped to let the throttle write, or SaveData is called to write at
 * once. The registered instance is shared static state, so a world has to be destroyed before the
 * next test begins.
 */
#include "game/core/SaveDatasManager.h"

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/save/SaveDataReader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Values are chosen so that a fallback is recognisable: gems of 10 and three cleaner costs differ
// from zeroed or shortened data. Tests that expect repaired fields compare against this state.
AllSaveDatas Starting() {
    AllSaveDatas s;
    s.foodMachineDatas.unlockedMachinesIndices = {0};
    s.foodMachineDatas.burgerMachineDatas.machineUnlocked = true;
    s.cleanerWorkerDatas.cleanerCosts = {100, 200, 300};
    s.economyDatas.gems = 10;
    return s;
}

class SaveDatasManagerTest : public ::testing::Test {
protected:
    // The returned reference belongs to the world and dangles once the world is reset or replaced.
    // Loading has finished on return, but no frame has run, so nothing has been written yet.
    SaveDatasManager& Create(AllSaveDatas starting = Starting()) {
        SaveDatasManager* created = nullptr;
        world->Build([&] { created = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, starting); });
        return *created;
    }
    std::string Stored() const { return prefs->GetString(SaveDatasManager::GameSaveKey); }
    // Reads with Starting() as the fallback, so a damaged or shortened field comes back as its
    // starting value instead of failing. Tests that care about the exact text compare Stored().
    AllSaveDatas StoredState() const { return SaveDataReader::Read(Stored(), Starting()).state; }

    // Requests a save every frame, changing the state so each write differs;
    // returns the game times of the writes.
    std::vector<double> WriteTimesUnderRequests(SaveDatasManager& manager, float seconds) {
        std::vector<double> writes;
        std::string last = Stored();
        // Adding a half rounds to the nearest frame, because the cast alone would lose one if the
        // float product fell just under a whole number. For 25 s this gives 1500 frames.
        const auto frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // A write is detected only by a change in the stored text, so two writes of equal
            // state would look like none. The frame counter makes successive states differ.
            manager.allSaveDatas.totalFoodProduced = i;
            manager.TriggerSaveData();
            world->StepFrame();
            if (Stored() != last) {
                // Unscaled time keeps the result in real seconds: at time scale 2 a window of 10
                // game seconds shows up as a gap of 5.
                writes.push_back(world->time().unscaledTime());
                last = Stored();
            }
        }
        return writes;
    }

    void TearDown() override {
        // Destroying the world destroys its managers, which is what clears the registration, so
        // the check has to follow. Tests that already reset the world lose nothing, as resetting
        // an empty pointer does nothing.
        world.reset();
        EXPECT_EQ(SaveDatasManager::Instance(), nullptr) << "registration leaked";
    }

    // Declared before the world and therefore destroyed after it, since managers in the world are
    // given a reference to this store. A test that swaps the store must do so before Create.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
};

TEST_F(SaveDatasManagerTest, FirstLaunchWritesTheStartingStateInTheFirstFrame) {
    SaveDatasManager& manager = Create();
    EXPECT_EQ(SaveDatasManager::Instance(), &manager);
    // Building alone writes nothing; the starting state reaches the store when the first frame
    // runs.
    EXPECT_TRUE(Stored().empty());
    world->StepFrame();
    EXPECT_EQ(Stored(), Engine::Json::ToJson(Starting()));
    EXPECT_FALSE(manager.saveTriggred);
}

TEST_F(SaveDatasManagerTest, StoredStateReplacesTheStartingStateBeforeAnyStart) {
    AllSaveDatas saved = Starting();
    saved.economyDatas.cash = 1234567.5;
    // 2^31 + 5 is 2147483653, beyond a signed 32-bit integer, so gems must stay 64 bits wide
    // through both writing and reading. The cash value likewise checks that a fraction survives.
    saved.economyDatas.gems = (std::int64_t{1} << 31) + 5;
    prefs->SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(saved));

    SaveDatasManager& manager = Create();
    EXPECT_EQ(manager.allSaveDatas, saved);  // already in Awake
    world->Advance(30.0f);
    EXPECT_EQ(Stored(), Engine::Json::ToJson(saved));  // nothing changed, nothing written
    EXPECT_FALSE(prefs->HasKey(SaveDatasManager::CorruptGameSaveKey));
}

TEST_F(SaveDatasManagerTest, DamagedSaveIsKeptAsideAndNotOverwrittenUntilSomethingChanges) {
    Engine::Testing::LogCapture log;
    // CorruptGameSaveKey is the newest of the kept copies, so this text must move to the second
    // slot when the load below keeps its own.
    prefs->SetString(SaveDatasManager::CorruptGameSaveKey, "older damage");
    // Mixes good and bad fields to show that repair works field by field: gems of 3 is accepted,
    // the null cash falls back to its starting value, and the list [1] is filled by position to
    // {1, 200, 300}.
    const std::string broken =
        R"({"totalFoodProduced":5,"economyDatas":{"cash":null,"gems":3},"cleanerWorkerDatas":{"cleanerCosts":[1]}})";
    prefs->SetString(SaveDatasManager::GameSaveKey, broken);

    SaveDatasManager& manager = Create();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(prefs->GetString(SaveDatasManager::CorruptGameSaveKeys[0]), broken);
    EXPECT_EQ(prefs->GetString(SaveDatasManager::CorruptGameSaveKeys[1]), "older damage");
    EXPECT_EQ(manager.allSaveDatas.totalFoodProduced, 5);
    EXPECT_EQ(manager.allSaveDatas.economyDatas.cash, Starting().economyDatas.cash);  // null is damage
    EXPECT_EQ(manager.allSaveDatas.economyDatas.gems, 3);
    EXPECT_EQ(manager.allSaveDatas.cleanerWorkerDatas.cleanerCosts, (std::vector<std::int32_t>{1, 200, 300}));

    // Twenty seconds is two full windows, yet the text stays: loading a damaged save requests no
    // write. With no window running, the request below is then served in the very next frame.
    world->Advance(20.0f);
    EXPECT_EQ(Stored(), broken);
    manager.TriggerSaveData();
    world->StepFrame();
    EXPECT_EQ(StoredState(), manager.allSaveDatas);

    // Text that does not parse at all starts the game from the starting state.
    world = std::make_unique<Engine::Testing::TestWorld>();
    // The store outlives the replaced world, so the new manager loads this text as a relaunched
    // game would.
    prefs->SetString(SaveDatasManager::GameSaveKey, "{\"totalFood");
    EXPECT_EQ(Create().allSaveDatas, Starting());
    EXPECT_EQ(prefs->GetString(SaveDatasManager::CorruptGameSaveKey), "{\"totalFood");
}

TEST_F(SaveDatasManagerTest, ThreeDamagedCopiesAreKeptNewestFirstWithoutRepeats) {
    Engine::Testing::LogCapture log;
    // Each call acts as a relaunch: the old world and its manager go, while the store and the
    // copies kept so far remain.
    auto load = [&](const std::string& text) {
        world = std::make_unique<Engine::Testing::TestWorld>();
        prefs->SetString(SaveDatasManager::GameSaveKey, text);
        Create();
        std::vector<std::string> kept;
        // The default "-" marks a slot that holds nothing, which an empty string could not
        // distinguish from an empty copy.
        for (std::string_view key : SaveDatasManager::CorruptGameSaveKeys) kept.push_back(prefs->GetString(key, "-"));
        return kept;
    };
    using Kept = std::vector<std::string>;
    EXPECT_EQ(load("{1"), (Kept{"{1", "-", "-"}));
    EXPECT_EQ(load("{2"), (Kept{"{2", "{1", "-"}));
    EXPECT_EQ(load("{3"), (Kept{"{3", "{2", "{1"}));
    // There are three slots, so the fourth distinct text pushes out the oldest, "{1".
    EXPECT_EQ(load("{4"), (Kept{"{4", "{3", "{2"}));
    EXPECT_EQ(load("{3"), (Kept{"{3", "{4", "{2"}));  // the same text again moves to the front
}

TEST_F(SaveDatasManagerTest, WrongTypeGameSaveRowIsDamageAndKept) {
    const auto folder = Engine::Testing::MakeTemporaryFolder("save-manager");
    const auto file = folder / "prefs.db";
    {
        // The scope closes this store before SQLite edits the file directly, and the flush makes
        // sure the row exists for the UPDATE to find.
        auto store = Engine::Prefs::OpenFile(file);
        store->SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(Starting()));
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Replaces the text with an integer, so the key exists but its value is not a string. The load
    // must treat that as damage, not as a first launch, and keep the number as the text "4096".
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 4096 WHERE key = 'GameSave'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        Engine::Testing::LogCapture log;
        prefs = Engine::Prefs::OpenFile(file);
        SaveDatasManager& manager = Create();
        EXPECT_EQ(manager.allSaveDatas, Starting());
        EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "wrong type"), 1u);
        EXPECT_EQ(prefs->GetString(SaveDatasManager::CorruptGameSaveKey), "4096");
        // The manager uses the store, so the world goes first. Closing the store then lets the
        // reopened file below prove that the copy reached the disk.
        world.reset();
        prefs.reset();
    }
    EXPECT_EQ(Engine::Prefs::OpenFile(file)->GetString(SaveDatasManager::CorruptGameSaveKey), "4096");
    std::filesystem::remove_all(folder);
}

TEST_F(SaveDatasManagerTest, SaveOfAnEarlierBuildIsPaddedWithAWarningAndNotKeptAside) {
    Engine::Testing::LogCapture log;
    AllSaveDatas earlier = Starting();
    // A list that is merely shorter than the starting one earns a warning, not an error: {100} is
    // filled to {100, 200, 300} and no copy is set aside.
    earlier.cleanerWorkerDatas.cleanerCosts = {100};
    prefs->SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(earlier));
    SaveDatasManager& manager = Create();
    EXPECT_EQ(manager.allSaveDatas.cleanerWorkerDatas.cleanerCosts, Starting().cleanerWorkerDatas.cleanerCosts);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "short list"), 1u);
    EXPECT_FALSE(prefs->HasKey(SaveDatasManager::CorruptGameSaveKey));
}

TEST_F(SaveDatasManagerTest, EachClampedLevelIsLoggedAndTheSaveKeptAside) {
    Engine::Testing::LogCapture log;
    AllSaveDatas starting = Starting();
    starting.mechanicDatas.speedUpgradeDatas.maxLevel = 20;
    AllSaveDatas saved = starting;
    // One level lies above the range and one below it: 1073741824 comes down to the maximum of 20,
    // and -1 comes up to 0. Two clamp messages and a single message for the whole save are
    // expected.
    saved.mechanicDatas.speedUpgradeDatas.level = 1 << 30;
    saved.droneDatas.earningUpgradeDatas.level = -1;
    prefs->SetString(SaveDatasManager::GameSaveKey, Engine::Json::ToJson(saved));
    SaveDatasManager& manager = Create(starting);
    EXPECT_EQ(manager.allSaveDatas.mechanicDatas.speedUpgradeDatas.level, 20);
    EXPECT_EQ(manager.allSaveDatas.droneDatas.earningUpgradeDatas.level, 0);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "clamped to"), 2u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "damaged"), 1u);
    EXPECT_TRUE(prefs->HasKey(SaveDatasManager::CorruptGameSaveKey));
}

TEST_F(SaveDatasManagerTest, ThrottleWritesAtMostOncePerTenSecondsOfGameTime) {
    SaveDatasManager& manager = Create();
    // The first frame's write, then one write as each window ends.
    std::vector<double> writes = WriteTimesUnderRequests(manager, 25.0f);
    // Writes fall at 0, 10 and 20 s and the next would be due at 30, past the end of the run. The
    // tolerance of 0.02 is a little more than one frame at 60 per second.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NEAR(writes[0], 0.0, 0.02);
    EXPECT_NEAR(writes[1], 10.0, 0.02);
    EXPECT_NEAR(writes[2], 20.0, 0.02);

    // Twice as fast: the window is five real seconds.
    world->time().SetTimeScale(2.0f);
    world->Advance(10.0f);  // let the timer run out with nothing requested
    writes = WriteTimesUnderRequests(manager, 12.0f);
    // With no window running, the first request is written at once, so 12 real seconds hold writes
    // at about 0, 5 and 10. Gaps are compared because the clock carries on from the first run.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_NEAR(writes[1] - writes[0], 5.0, 0.02);
    EXPECT_NEAR(writes[2] - writes[1], 5.0, 0.02);
}

TEST_F(SaveDatasManagerTest, RequestsMergeIntoTheWindowsEndAndNeverPostponeIt) {
    SaveDatasManager& manager = Create();
    world->StepFrame();  // first write; window of 10 s begins
    world->Advance(6.0f);
    manager.allSaveDatas.missionIndex = 1;
    manager.TriggerSaveData();
    // Now at about 9.9 s, just inside the window opened by the first write, so the request made at
    // 6 s is still waiting.
    world->Advance(3.9f);
    EXPECT_EQ(StoredState().missionIndex, 0);
    manager.allSaveDatas.missionIndex = 2;
    manager.TriggerSaveData();
    // At about 10.1 s the window has ended. What gets stored is the state at the moment of
    // writing, so index 2 appears and index 1 never does.
    world->Advance(0.2f);
    EXPECT_EQ(StoredState().missionIndex, 2);

    // An immediate write inside a window leaves the request pending.
    manager.allSaveDatas.missionIndex = 3;
    manager.TriggerSaveData();
    manager.SaveData();
    EXPECT_EQ(StoredState().missionIndex, 3);
    EXPECT_TRUE(manager.saveTriggred);
    // No new request is made for this change; the one still pending picks it up when the window
    // closes.
    manager.allSaveDatas.missionIndex = 4;
    // The last throttled write was at about 10 s, so this reaches 19.1 s, inside the window, and
    // the next step reaches 20.1 s. The direct SaveData call did not restart the window.
    world->Advance(9.0f);
    EXPECT_EQ(StoredState().missionIndex, 3);
    world->Advance(1.0f);
    EXPECT_EQ(StoredState().missionIndex, 4);
    EXPECT_FALSE(manager.saveTriggred);
}

// A component whose first update changes the state and asks for a save.
struct RequestsInUpdate : Engine::Component {
    // Update uses this without a null check, so it has to be set inside the same Build call that
    // adds the component, before any frame runs.
    SaveDatasManager* manager = nullptr;
    void Update() override {
        manager->allSaveDatas.missionIndex = 9;
        manager->TriggerSaveData();
    }
};

TEST_F(SaveDatasManagerTest, ThrottleRunsInTheLateStepAndSaveDataLeavesItAlone) {
    SaveDatasManager& manager = Create();
    world->StepFrame();
    world->Advance(10.5f);  // the window has ended, nothing requested
    world->Build([&] { world->CreateGameObject("Requester").AddComponent<RequestsInUpdate>().manager = &manager; });
    // The update makes the request and the throttle looks at it later in the same frame, so one
    // step is enough. The write then sets the timer back to the whole interval.
    world->StepFrame();
    EXPECT_EQ(StoredState().missionIndex, 9) << "a request made in an update waits for a later frame";
    EXPECT_FALSE(manager.saveTriggred);
    EXPECT_FLOAT_EQ(manager.saveTimeOut, SaveDatasManager::SaveInterval);

    // Tries both flag values to show that SaveData neither sets nor clears a request. No frame is
    // stepped here, so the requester cannot put the index back to 9, and 4.25 is exact in a float,
    // which allows a strict comparison.
    for (bool requested : {false, true}) {
        manager.saveTriggred = requested;
        manager.saveTimeOut = 4.25f;
        manager.allSaveDatas.missionIndex = requested ? 11 : 10;
        manager.SaveData();
        EXPECT_EQ(StoredState().missionIndex, manager.allSaveDatas.missionIndex);
        EXPECT_EQ(manager.saveTriggred, requested);
        EXPECT_EQ(manager.saveTimeOut, 4.25f);
    }
}

TEST_F(SaveDatasManagerTest, WritesReachTheFileOnceCommitted) {
    const auto folder = Engine::Testing::MakeTemporaryFolder("save-manager");
    prefs = Engine::Prefs::OpenFile(folder / "prefs.db");
    SaveDatasManager& manager = Create();
    world->StepFrame();
    manager.SaveAppCloseTime();
    // Makes the values visible to another connection; the second store below reads the file, not
    // this store's memory.
    ASSERT_TRUE(prefs->Flush());
    // A second reader of the file sees both values while the first store is still open.
    auto reader = Engine::Prefs::OpenFile(folder / "prefs.db");
    EXPECT_EQ(reader->GetString(SaveDatasManager::GameSaveKey), Engine::Json::ToJson(Starting()));
    EXPECT_FALSE(reader->GetString(SaveDatasManager::AppCloseTimeKey).empty());
    reader.reset();
    // Everything holding the file is closed before the folder is removed, with the world ahead of
    // the store its manager uses.
    world.reset();
    prefs.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(SaveDatasManagerTest, AppCloseTimeIsTheLocalRoundTripTime) {
    // The clock starts at 11:45:10 UTC with an offset of 7200 s, so local time is 13:45:10 and the
    // text must end in +02:00.
    world = std::make_unique<Engine::Testing::TestWorld>(
        Engine::DateTime(2024, 5, 1, 11, 45, 10, Engine::DateTimeKind::Utc), 2 * 3600);
    SaveDatasManager& manager = Create();
    manager.SaveAppCloseTime();
    const std::string text = prefs->GetString(SaveDatasManager::AppCloseTimeKey);
    // The first 19 characters run from the year to the seconds and the last 6 are the offset. The
    // fraction between them is covered by the parse below.
    EXPECT_EQ(text.substr(0, 19), "2024-05-01T13:45:10");
    EXPECT_EQ(text.substr(text.size() - 6), "+02:00");
    Engine::DateTime parsed;
    ASSERT_TRUE(Engine::TextFormat::TryParseRoundTrip(text, parsed));
    EXPECT_EQ(parsed, world->clock().Now());
}

TEST_F(SaveDatasManagerTest, FirstInstanceStaysRegisteredUntilItIsDestroyed) {
    SaveDatasManager& first = Create();
    SaveDatasManager& second = Create();
    EXPECT_EQ(SaveDatasManager::Instance(), &first);
    // Destroying an instance that is not the registered one must leave the registration alone. The
    // step after each Destroy lets the removal take effect before the check.
    world->Destroy(second.gameObject());
    world->StepFrame();
    EXPECT_EQ(SaveDatasManager::Instance(), &first);
    world->Destroy(first.gameObject());
    world->StepFrame();
    EXPECT_EQ(SaveDatasManager::Instance(), nullptr);
}

TEST_F(SaveDatasManagerTest, SpeedUpThingsMaxesTheFirstFiveMachines) {
    AllSaveDatas starting = Starting();
    FoodMachineDatas& m = starting.foodMachineDatas;
    // Six machines get the same maximum, so the sixth staying at level 0 shows the cut-off after
    // five and not a missing maximum.
    for (FoodMachineDatasSO* machine : {&m.burgerMachineDatas, &m.frenchFriesMachineDatas, &m.drinkMachineDatas,
                                        &m.donutMachineDatas, &m.pizzaMachineDatas, &m.burritoMachineDatas})
        machine->speedUpgradeDatas.maxLevel = 40;
    SaveDatasManager& manager = Create(starting);
    // Lets the first write clear the request flag, so the flag found set at the end comes from
    // SpeedUpThings.
    world->StepFrame();
    manager.SpeedUpThings();
    const FoodMachineDatas& after = manager.allSaveDatas.foodMachineDatas;
    EXPECT_EQ(after.drinkMachineDatas.speedUpgradeDatas.level, 40);
    EXPECT_EQ(after.pizzaMachineDatas.speedUpgradeDatas.level, 40);
    EXPECT_EQ(after.burritoMachineDatas.speedUpgradeDatas.level, 0);
    EXPECT_TRUE(manager.saveTriggred);
}

}  // namespace
}  // namespace Game
