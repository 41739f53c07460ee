#pragma once
#include <cstdint>
#include <string>

namespace Game {

struct MissionDatas;

// The contract of every mission kind. Owners of a tracked action keep a list
// of the missions waiting for it and push progress with UpdateMissionProgress
// on a copy of that list, since a mission that completes removes itself.
class IMissions {
public:
    virtual ~IMissions() = default;

    virtual MissionDatas* GetMissionDatas() = 0;
    virtual void ActivateMission() = 0;
    virtual void UpdateMissionProgress(std::int32_t valueToIncrease) = 0;
    virtual bool CheckMissionActive() = 0;
    virtual void ShowInfo() = 0;
    virtual void OnMissionStart() = 0;
    virtual void OnMissionComplete() = 0;
    // The sprite id of the mission's icon.
    virtual std::string GetMissionIcon() = 0;
};

}  // namespace Game
