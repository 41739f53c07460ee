#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Game {

class FoodProductionMachineUpgradeMissions;
class ProduceFoodMission;

// Retargets the food missions of the first machines to the machine the
// player chose first, and names them after it. In memory only.
class MachineMissionsModifier : public Engine::Component {
public:
    std::vector<Engine::Ref<ProduceFoodMission>> burgerProduceFoodMissions;
    std::vector<Engine::Ref<ProduceFoodMission>> friesProduceFoodMission;
    std::vector<Engine::Ref<ProduceFoodMission>> drinkProduceFoodMissions;
    std::vector<Engine::Ref<FoodProductionMachineUpgradeMissions>> burgerProductionMachineUpgradeMissions;
    std::vector<Engine::Ref<FoodProductionMachineUpgradeMissions>> friesProductionMachineUpgradeMissions;
    std::vector<Engine::Ref<FoodProductionMachineUpgradeMissions>> drinkProductionMachineUpgradeMissions;

    // 1 fries first, 2 chicken first; any other value (burger first) keeps them.
    void ModifyMission(std::int32_t firstMachineUnlockIndex);
};

}  // namespace Game
