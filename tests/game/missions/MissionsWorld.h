/*
 * Puts the mission managers on one game object without loading a scene, so a test decides exactly
 * which missions exist. The constructor sets the clock and the stored save before it adds any
 * manager, and it adds the save manager first because the wallet is pointed at it. Missions are
 * meant to be added between construction and Launch, which writes the tutorial flag and only then
 * runs the first frames.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerDataManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/CustomersMissions.h"
#include "game/missions/MissionsManager.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <memory>
#include <string>

namespace Game::Testing {

// A chain with its save state, wallet and customer counters, and mission
// kinds made by the test. Launch() starts the scene as a game whose missions
// tutorial is done.
struct MissionsWorld {
    // `stored`, when given, is the save a relaunch finds in the store.
    explicit MissionsWorld(AllSaveDatas state = {}, const std::string& stored = {}, Engine::DateTime utcNow = {}) {
        // The default date has zero ticks and leaves the fake clock untouched.
        if (utcNow.Ticks() != 0) world->fakeClock().SetNow(utcNow);
        if (!stored.empty()) world->prefs().SetString(SaveDatasManager::GameSaveKey, stored);
        Engine::GameObject& managers = world->CreateGameObject("Managers");
        save = &managers.AddComponent<SaveDatasManager>(std::move(state));
        wallet = &managers.AddComponent<EconomyManager>();
        wallet->saveDatasManager = save;
        // The wallet asks this function each time, so a test can switch doubleEarning on or off in
        // the middle of a run. It captures this, so a MissionsWorld must stay where it was built.
        wallet->twoXEarningActive = [this] { return doubleEarning; };
        customers = &managers.AddComponent<CustomerDataManager>();
        chain = &managers.AddComponent<MissionsManager>();
    }

    // A serve-customers mission: it never completes at activation.
    CustomersMissions& AddServeMission(std::int32_t id, float target = 1.0f) {
        // Each mission gets a game object of its own, named after its id.
        auto& kind = world->CreateGameObject("Mission " + std::to_string(id)).AddComponent<CustomersMissions>();
        kind.missionType = CustomersMissions::MissionType::ServeCustomer;
        kind.missionDatas.missionID = id;
        kind.missionDatas.missionName = "Serve " + std::to_string(id);
        kind.missionDatas.toValue = target;
        kind.missionDatas.cashMultiplier = 5;
        return kind;
    }

    void Launch(bool missionsTutorialDone = true) {
        // Passing false writes an explicit 0 rather than leaving the key unset.
        world->prefs().SetInt(FTUEManager::MissionFTUEDone, missionsTutorialDone ? 1 : 0);
        world->StepFrames(1);
        world->Advance(0.2f);
    }

    MissionProgress* Row(std::int32_t id) { return chain->FindRow(id); }
    // This is the live list inside the save state, not a copy. As with any vector, a reference to
    // one of its elements may not survive a row being added or removed.
    std::vector<MissionProgress>& Rows() { return save->allSaveDatas.missionsProgresses; }

    int DesignEvents(const std::string& id) {
        int count = 0;
        // The comparison adds 1 for an exact match of the event id and 0 otherwise.
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*world)) count += e.eventId == id;
        return count;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    CustomerDataManager* customers = nullptr;
    MissionsManager* chain = nullptr;
    bool doubleEarning = false;
};

}  // namespace Game::Testing
