#include "game/core/SaveDatasManager.h"

#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/core/save/SaveDataReader.h"

#include <string>
#include <vector>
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
    if (auto row = store.UnreadableEntries().find(GameSaveKey); row != store.UnreadableEntries().end()) {
        // A row of the wrong storage type: nothing in it can be trusted.
        Engine::Log::Error("Saved game is stored as the wrong type; kept as " + std::string(CorruptGameSaveKey) +
                               ", playing from the starting state",
                           name());
        KeepDamagedCopy(row->second);
        return;
    }
    const std::string text = store.GetString(GameSaveKey);
    if (text.empty()) {
        // A new game: the starting state is written in the first late step.
        saveTriggred = true;
        return;
    }
    SaveReadResult read = SaveDataReader::Read(text, allSaveDatas);
    for (const std::string& clamp : read.clamps) Engine::Log::Error("Saved game: " + clamp, name());
    if (!read.warnings.empty()) Engine::Log::Warning("Saved game mended: " + read.warnings, name());
    if (read.damaged) {
        // Keep the player's text for inspection and play on from what could be
        // read; "GameSave" itself is only rewritten once something changes.
        Engine::Log::Error("Saved game is damaged (" + read.problems + "); kept as " +
                               std::string(CorruptGameSaveKey) + ", damaged parts from the starting state",
                           name());
        KeepDamagedCopy(text);
    }
    allSaveDatas = std::move(read.state);
}

// The newest damaged text first, then older distinct ones, up to three.
void SaveDatasManager::KeepDamagedCopy(const std::string& text) {
    Engine::Prefs& store = prefs();
    std::vector<std::string> kept{text};
    for (std::string_view key : CorruptGameSaveKeys) {
        if (!store.HasKey(key)) continue;
        std::string older = store.GetString(key);
        if (older != text && kept.size() < CorruptGameSaveKeys.size()) kept.push_back(std::move(older));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) store.SetString(CorruptGameSaveKeys[i], std::move(kept[i]));
    store.Save();
}

void SaveDatasManager::LateUpdate() {
    saveTimeOut -= world().time().deltaTime();
    if (saveTimeOut <= 0.0f && saveTriggred) {
        saveTimeOut = SaveInterval;
        saveTriggred = false;
        SaveData();
    }
}

// The text goes to the store's writer thread; see Prefs for when it is
// durable. It is written into a kept buffer and copied over the stored text,
// so a save allocates nothing once the buffers are big enough.
void SaveDatasManager::SaveData() {
    saveText_.clear();
    Engine::Json::AppendJson(allSaveDatas, saveText_);
    prefs().SetString(GameSaveKey, std::string_view(saveText_));
    prefs().Save();
}

void SaveDatasManager::SaveAppCloseTime() {
    prefs().SetString(AppCloseTimeKey, Engine::TextFormat::FormatRoundTrip(world().clock().Now()));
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
