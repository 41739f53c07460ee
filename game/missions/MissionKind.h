#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/MissionDatas.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class MissionsManager;
class SaveDatasManager;
struct AllSaveDatas;
class FoodProductionMachine;

// What every mission kind shares: its record, registration with the chain,
// the common progress push and the completion. A kind says how it reads the
// player's standing, which owner list it joins and when it is done.
class MissionKind : public Engine::Component, public IMissions {
public:
    using MissionList = std::vector<Engine::Ref<IMissions>>;

    MissionDatas missionDatas;
    bool missionActive = false;
    std::string missionIcon;
    Engine::SceneEvent<> infoButtonFocusEvent;
    Engine::SceneEvent<> OnMissionStartEvent;
    Engine::SceneEvent<> OnMissionCompleteEvent;
    Engine::Ref<MissionsManager> missionManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;

    void Start() override;

    MissionDatas* GetMissionDatas() override { return &missionDatas; }
    void ActivateMission() override;
    void UpdateMissionProgress(std::int32_t valueToIncrease) override;
    bool CheckMissionActive() override { return missionActive; }
    void ShowInfo() override { infoButtonFocusEvent.Invoke(); }
    void OnMissionStart() override;
    void OnMissionComplete() override { OnMissionCompleteEvent.Invoke(); }
    std::string GetMissionIcon() override { return missionIcon; }

    // Completes every row of this id at once; joins no list.
    void MarkMissionAsCompleted();

protected:
    // Reads the standing into the record; answers whether the mission is
    // done already. Then Join runs when it is not.
    virtual bool ReadStanding() = 0;
    // The owner list this kind waits in; null when its owner is absent or the
    // type has none (the mission then stays open).
    virtual MissionList* OwnerList() = 0;
    // Joins the owner list; false when there is none to join.
    virtual bool Join();
    // Leaves every list it joined.
    virtual void Leave();
    // The row's new value after a push (the common form clamps the sum).
    virtual float Advance(float current, std::int32_t valueToIncrease) const;
    // Whether the row is done after a push.
    virtual bool Reached(float current, float target) const { return current == target; }

    void SetStanding(float value) { missionDatas.currentValue = value; }
    // Reads a level as the standing; done when it meets the target.
    bool LevelReached(std::int32_t level);
    // The scene's machine of that food; null when there is none.
    static FoodProductionMachine* MachineOf(FoodType foodType);
    static void JoinList(MissionList& list, IMissions& mission);
    static void LeaveList(MissionList& list, const IMissions& mission);
    // The saved game's state; null without a save manager.
    AllSaveDatas* Save() const;

    SaveDatasManager* SaveManager() const;
    MissionsManager* Chain() const;

private:
    void CompleteRow(std::int32_t missionID);
};

}  // namespace Game
