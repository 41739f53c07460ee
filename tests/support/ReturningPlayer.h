#pragma once
// A player who has finished the onboarding: "OnBoardFTUEDone" 1 and the save
// its walkthrough leaves, for stories about the restaurant after it. A save
// already in the store is kept (a relaunch, or a test's own state).
#include <filesystem>

#include "SourceDir.h"
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/AllSaveDatas.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/TutorialKeys.h"
#include "game/scene/StartingSaveStateLoader.h"

namespace TestSupport {

// The new game of the data file with the machine the onboarding unlocks and
// the car park it opens, but none of its other purchases and hires: for
// stories that count their own kiosks, seats and staff.
inline Game::AllSaveDatas FirstMachineSave() {
    Game::AllSaveDatas state = Game::StartingSaveStateLoader::LoadFromFile(
                                   std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data" / "scenes" / "restaurant.json")
                                   .value_or(Game::AllSaveDatas{});
    state.foodMachineDatas.unlockedMachinesIndices = {0};
    state.foodMachineDatas.burgerMachineDatas.machineUnlocked = true;
    state.parkingAreaDatas.slotUnlockedCount = 3;
    return state;
}

// What the onboarding's walkthrough ends with: three parking spots, a kiosk,
// two seats (the next at its starting price), two dining packers, a cleaner,
// the burger machine, its reward; the speed levels it raised for a while are
// back at their starting ones.
inline Game::AllSaveDatas OnboardedSave() {
    Game::AllSaveDatas state = FirstMachineSave();
    state.orderMachineDatas.orderMachineUnlockCount = 1;
    state.seatsSaveData.seatUnlockedCount = 2;
    state.packingAreaDatas.diningPackingWorkersHiredCount = 2;
    state.cleanerWorkerDatas.numberOfCleanersHired = 1;
    state.packingAreaDatas.speedUpgradeDatas.level = 1;
    state.customerEatingSpeedData.eatingSpeedUpgradeDatas.level = 1;
    state.economyDatas.cash += Game::FTUEManager::OnboardingCashReward;
    state.economyDatas.gems += Game::FTUEManager::OnboardingGemsReward;
    return state;
}

inline void MarkOnboardingDone(Engine::Prefs& prefs, const Game::AllSaveDatas& save = OnboardedSave()) {
    prefs.SetInt(Game::TutorialKeys::OnBoardFTUEDone, 1);
    if (!prefs.HasKey(Game::SaveDatasManager::GameSaveKey))
        prefs.SetString(Game::SaveDatasManager::GameSaveKey, Engine::Json::ToJson(save));
}

// The same for a runner data folder.
inline void MarkOnboardingDone(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder / "persistent");
    auto prefs = Engine::Prefs::OpenFile(dataFolder / "persistent" / "prefs.db");
    MarkOnboardingDone(*prefs);
    prefs->Flush();
}

}  // namespace TestSupport
