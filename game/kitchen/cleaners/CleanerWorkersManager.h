#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kitchen/IMachineManager.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class CleanerWorkerMover;
class SaveDatasManager;
class TrashStack;

// The scene's cleaners: the queue of trash stacks waiting for one (oldest
// first), the cleaner objects in hiring order and their mission lists.
class CleanerWorkersManager : public Engine::Component {
public:
    static inline CleanerWorkersManager* cleanerWorkersManager = nullptr;
    static CleanerWorkersManager* Instance() { return cleanerWorkersManager; }

    static constexpr const char* ConfettiPoolTag = "ConfettiEffectSeats";
    static inline const Engine::Vector3 ConfettiOffset{0.0f, 1.35f, 0.0f};
    static constexpr float FocusSeconds = 0.25f;

    using MissionList = std::vector<Engine::Ref<IMissions>>;

    std::vector<Engine::Ref<TrashStack>> trashStacks;
    std::vector<Engine::Ref<Engine::GameObject>> cleaners;
    std::vector<Engine::Ref<CleanerWorkerMover>> allCleanerWorkers;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    MissionList cleaningSpeedUpgradeMissions;
    MissionList downtimeUpgradeMissions;
    MissionList cleanerHireMissions;
    // The cleaners' manager; it raises their pay and keeps them awake while hired.
    Engine::Ref<IMachineManager> managerCharacter;
    std::function<void()> OnCleanerWorkerHire;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the first numberOfCleanersHired cleaners (the saved count,
    // clamped to the cleaners there are).
    void EnableHiredCleaners();
    void CleanerWorkerHired();
    void CheckForCleaningSpeedUpgradeMissions();
    void CheckForDowntimeMissions();
    void CheckForCleanerHireMissions();
    bool CheckAllCleanerWorkerUnlocked() const;
    void PlayUpgradeEffectOnWorkers();
    static void UpdateMissionProgress(const MissionList& missions);

    bool ManagerHired() const;
    // The pay multiplier of the hired manager's level; 1 without a manager.
    float ManagerMultiplier() const;

private:
    std::int32_t HiredCount() const;

    mutable bool loggedCount_ = false;
};

}  // namespace Game
