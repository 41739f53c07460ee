/*
 * Launches the restaurant scene in a fresh test world and gives the test direct access to its
 * mission chain and save manager. Everything happens in the constructor, and the order matters:
 * the preferences are written first, then the scene is loaded and run for a moment, and the two
 * managers are looked up last.
 */
#pragma once
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionsManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {

// The restaurant of the data file on a device with the given flags and save.
struct MissionsRestaurant {
    explicit MissionsRestaurant(bool onboardingDone, const std::string& stored = {}) {
        // An empty string leaves the save key unset, so the scene starts as a game without a save.
        if (!stored.empty()) world->prefs().SetString(SaveDatasManager::GameSaveKey, stored);
        if (onboardingDone) TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrames(2);
        world->Advance(0.2f);
        chain = MissionsManager::Instance();
        save = SaveDatasManager::Instance();
    }
    std::vector<std::int32_t> RowIds() const {
        std::vector<std::int32_t> ids;
        for (const MissionProgress& row : save->allSaveDatas.missionsProgresses) ids.push_back(row.missionDatas.missionID);
        return ids;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    MissionsManager* chain = nullptr;
    SaveDatasManager* save = nullptr;
};

}  // namespace Game::Testing
