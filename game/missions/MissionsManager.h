#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/save/MissionProgress.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class EconomyManager;
class MissionsUIManager;
class SaveDatasManager;

// The mission chain: gives the next mission on every claim, keeps a newly
// given one hidden for a while, books completions and their rewards, pays
// claims. Rows live in the save as values and are always found by id, since
// callbacks run during a walk may add or remove rows.
class MissionsManager : public Engine::Component {
public:
    static inline MissionsManager* missionsManager = nullptr;
    static MissionsManager* Instance() { return missionsManager; }

    static constexpr std::int32_t MissionsPerChapter = 200;
    static constexpr std::int32_t RevealedOnGiveBelowId = 5;
    static constexpr std::int32_t RowsOnEmptyStart = 3;
    static constexpr float RevealCheckInterval = 0.5f;
    static constexpr float StartUpWait = 0.1f;
    static constexpr std::int32_t BonusGems = 5;
    static constexpr std::int32_t BonusChefsHats = 10;
    static constexpr std::int32_t BonusEvery = 5;
    static constexpr const char* ResearchFTUEFinished = "ResearchFTUEFinished";

    std::vector<Engine::Ref<IMissions>> missionDataContainers;
    std::int32_t missionReavelTime = 300;
    float missionRevealCheckElapsedTime = 0.0f;
    bool missionsInitialized = false;
    Engine::Ref<Engine::GameObject> exclamationMarkOnButton;
    std::function<void()> AfterCompletingMissionFTUE;
    std::function<void()> AfterClaimingRewardFTUE;
    std::vector<Engine::Ref<Engine::GameObject>> missionsObjs;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<MissionsUIManager> missionsUIManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RegisterMission(IMissions& mission);
    IMissions* GetMissionWithID(std::int32_t missionID) const;
    void AddNewMission();
    static constexpr std::int32_t GetTotalMissionCountInCurrentPrestige() { return MissionsPerChapter; }
    void MissionCompleted(MissionProgress& row);
    void ClaimReward1x(MissionProgress& row);
    void SkipMissionButtonClicked(MissionProgress& row);
    void UpdateUI();
    void CheckToShowExclamationMark();
    Engine::Routine InitializeMissions();
    // Starts the start-up routine on this manager.
    void StartInitializeMissions();
    void AddNumberToMissionNames();

    // The live row of that id; null when none.
    MissionProgress* FindRow(std::int32_t missionID);
    // The reward rule for a completion after `completedBefore` others.
    static void ApplyRewardRule(MissionDatas& record, std::size_t completedBefore);

private:
    std::vector<MissionProgress>* Rows();
    void RevealCheck();
    void RepairLoadedState();
    void CountCustomersAtCompletion(std::int32_t missionID);
    bool repaired_ = false;
    // The hidden rows of one reveal check, kept so a check every half second allocates nothing.
    std::vector<std::int32_t> hiddenScratch_;
};

}  // namespace Game
