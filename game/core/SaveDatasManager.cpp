#include "game/core/SaveDatasManager.h"

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/core/save/SaveDataReader.h"

#include <string>
#include <utility>

namespace Game {

SaveDatasManager::SaveDatasManager(Engine::Prefs& store, AllSaveDatas startingState)
    : allSaveDatas(std::move(startingState)), store_(&store) {}

SaveDatasManager::SaveDatasManager(AllSaveDatas startingState) : allSaveDatas(std::move(startingState)) {}

Engine::Prefs& SaveDatasManager::prefs() const { return store_ ? *store_ : world().prefs(); }

void SaveDatasManager::Awake() {
    if (saveDatasManager == nullptr) saveDatasManager = this;
    LoadSaveData();
}

void SaveDatasManager::OnDestroy() {
    if (saveDatasManager == this) saveDatasManager = nullptr;
}

void SaveDatasManager::LoadSaveData() {
    Engine::Prefs& store = prefs();
    const std::string text = store.GetString(GameSaveKey);
    if (text.empty()) {
        // A new game: the starting state is written in the first late step.
        saveTriggred = true;
        return;
    }
    SaveReadResult read = SaveDataReader::Read(text, allSaveDatas);
    if (read.damaged) {
        // Keep the player's text for inspection and play on from what could be
        // read; "GameSave" itself is only rewritten once something changes.
        Engine::Log::Error("Saved game is damaged (" + read.problems + "); kept as " +
                               std::string(CorruptGameSaveKey) + ", missing parts from the starting state",
                           name());
        store.SetString(CorruptGameSaveKey, text);
        store.Save();
    }
    allSaveDatas = std::move(read.state);
}

void SaveDatasManager::LateUpdate() {
    saveTimeOut -= world().time().deltaTime();
    if (saveTimeOut <= 0.0f && saveTriggred) {
        saveTimeOut = SaveInterval;
        saveTriggred = false;
        SaveData();
    }
}

// Each write is committed at once, so a crash loses at most the changes made
// since the last write (the store logs a refused commit and keeps it pending).
void SaveDatasManager::SaveData() {
    prefs().SetString(GameSaveKey, Engine::Json::ToJson(allSaveDatas));
    prefs().Save();
}

void SaveDatasManager::SaveAppCloseTime() {
    prefs().SetString(AppCloseTimeKey, Engine::Text::FormatRoundTrip(world().clock().Now()));
    prefs().Save();
}

void SaveDatasManager::SpeedUpThings() {
    FoodMachineDatas& machines = allSaveDatas.foodMachineDatas;
    for (FoodMachineDatasSO* machine : {&machines.burgerMachineDatas, &machines.frenchFriesMachineDatas,
                                        &machines.drinkMachineDatas, &machines.donutMachineDatas,
                                        &machines.pizzaMachineDatas})
        machine->speedUpgradeDatas.level = machine->speedUpgradeDatas.maxLevel;
    TriggerSaveData();
}

}  // namespace Game
