#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/missions/IMissions.h"

namespace TestSupport {

// A mission that is always active and adds up the progress its owner pushes.
class CountingMission : public Engine::Component, public Game::IMissions {
public:
    std::int32_t progress = 0;
    Game::MissionDatas* GetMissionDatas() override { return nullptr; }
    void ActivateMission() override {}
    void UpdateMissionProgress(std::int32_t value) override { progress += value; }
    bool CheckMissionActive() override { return true; }
    void ShowInfo() override {}
    void OnMissionStart() override {}
    void OnMissionComplete() override {}
    std::string GetMissionIcon() override { return {}; }
};

}  // namespace TestSupport
