#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <vector>

namespace Game {

class CameraTargetMover;
class CharacterSleepManager;
class PackagingWorker;
class SleepingWorkerFTUE;

// Decides whether an idle worker may fall asleep (not before the
// sleeping-worker tutorial, never more than the scene's maximum at once, one
// attempt in four) and drives the HUD button that finds a sleeper.
class SleepingCharacterManager : public Engine::Component {
public:
    static inline SleepingCharacterManager* sleepingCharacterManager = nullptr;
    static SleepingCharacterManager* Instance() { return sleepingCharacterManager; }

    static constexpr float ButtonCheckInterval = 2.0f;
    static constexpr float GrantAbove = 0.75f;
    static constexpr float FocusZoom = 13.0f;
    static constexpr float FocusReleaseSeconds = 0.5f;
    static constexpr float ForceSleepFirstWait = 10.0f;
    static constexpr float ForceSleepCheckEvery = 2.0f;
    static constexpr std::int32_t CompleteAllValue = 1000;

    std::vector<Engine::Ref<CharacterSleepManager>> currentSleepingCharacters;
    std::int32_t maxSleepingCharacters = 0;
    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList wakeUpMissions;
    Engine::Ref<SleepingWorkerFTUE> sleepingWorkerFTUE;
    std::vector<Engine::Ref<CharacterSleepManager>> allCharacterSleepManagers;
    Engine::Ref<Engine::CanvasGroup> sleepingButton;
    Engine::Ref<CameraTargetMover> cameraTargetMover;
    Engine::Ref<CharacterSleepManager> packagingCharacterToForceSleep;
    Engine::Ref<PackagingWorker> firstPackingWorker;
    float sleepingButtonCheckTime = 5.0f;

    // Sleepers woken by the player in this run.
    std::int32_t workersWoken = 0;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool CheckToSleep(CharacterSleepManager& characterSleepManager);
    void ManageSleepingWorkerButton();
    void CheckForWakeUpMissions();
    static void UpdateMissionProgress(const MissionList& missions);
    void CompleteAllSleepingMissions();
    void ResetCharacterSleepTime();
    void FocusOnASleepingWorker();
    void MakeOneCharacterForceSleepForMission();

    // Listed as asleep, in the order they fell asleep; a worker is listed once.
    void AddSleeper(CharacterSleepManager& worker);
    void RemoveSleeper(const CharacterSleepManager& worker);
    std::int32_t SleeperCount() const;

private:
    Engine::Routine ForceSleepForMission();
    bool TutorialFlagSet() const;
};

}  // namespace Game
