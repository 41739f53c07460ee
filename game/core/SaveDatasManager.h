#pragma once
#include "engine/core/Component.h"
#include "game/core/save/AllSaveDatas.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine {
class Prefs;
}

namespace Game {

// Owns the live save state of the scene: loads it from "GameSave" when it
// wakes (before any Start), writes it at most once per 10 s of scaled game
// time after requests, and at once when asked (pause, resume, quit).
class SaveDatasManager : public Engine::Component {
public:
    static constexpr std::string_view GameSaveKey = "GameSave";
    static constexpr std::string_view CorruptGameSaveKey = "GameSave_corrupt";
    // Where damaged saves are kept, newest first.
    static constexpr std::array<std::string_view, 3> CorruptGameSaveKeys{CorruptGameSaveKey, "GameSave_corrupt_2",
                                                                         "GameSave_corrupt_3"};
    static constexpr std::string_view AppCloseTimeKey = "AppCloseTime";
    static constexpr float SaveInterval = 10.0f;

    // The first instance to wake; empty before that.
    static inline SaveDatasManager* saveDatasManager = nullptr;
    static SaveDatasManager* Instance() { return saveDatasManager; }

    // The starting state of a new game; replaced by the stored one on load.
    // Reads and writes the world's preference store.
    explicit SaveDatasManager(AllSaveDatas startingState);
    // With a store of its own that outlives the component (a relaunch over
    // one device store, as the tests do).
    SaveDatasManager(Engine::Prefs& store, AllSaveDatas startingState);

    AllSaveDatas allSaveDatas;
    bool saveTriggred = false;
    float saveTimeOut = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void LoadSaveData();
    void TriggerSaveData() { saveTriggred = true; }
    // Writes now; the throttle's request and timer are left as they are. The
    // text is handed to the store, which commits it off the main thread.
    void SaveData();
    void SaveAppCloseTime();
    // Tuning shortcut: the first five machines' speed to its maximum.
    void SpeedUpThings();

private:
    Engine::Prefs& prefs() const;
    void KeepDamagedCopy(const std::string& text);

    Engine::Prefs* store_ = nullptr;
    std::string saveText_;
};

}  // namespace Game
