#pragma once
#include "game/missions/MissionKind.h"
#include "game/core/save/FoodType.h"

#include <cstdint>

namespace Game {

// Food items produced by one machine or by every machine.
class ProduceFoodMission : public MissionKind {
public:
    enum class ProductionType : std::int32_t { SingleMachine = 0, AllMachines = 1 };

    ProductionType productionType = ProductionType::SingleMachine;
    FoodType foodType = FoodType::Burger;

    // Retargets the mission to another machine and renames it after it.
    void ModifyMission(std::int32_t swapFoodMachineIndex);

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
    bool Join() override;
    void Leave() override;
};

}  // namespace Game
