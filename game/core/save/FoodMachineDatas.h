#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodMachineDatasSO.h"

#include <cstdint>
#include <vector>

namespace Game {

// The ten machines, one field per food type in food-type order. The chicken
// machine's record is drinkMachineDatas (stored under that key).
struct FoodMachineDatas {
    std::vector<std::int32_t> unlockedMachinesIndices;
    FoodMachineDatasSO burgerMachineDatas;
    FoodMachineDatasSO frenchFriesMachineDatas;
    FoodMachineDatasSO drinkMachineDatas;
    FoodMachineDatasSO donutMachineDatas;
    FoodMachineDatasSO pizzaMachineDatas;
    FoodMachineDatasSO burritoMachineDatas;
    FoodMachineDatasSO tacosMachineDatas;
    FoodMachineDatasSO cokeMachineDatas;
    FoodMachineDatasSO coffeMachineDatas;
    FoodMachineDatasSO milkshakeMachineDatas;

    bool operator==(const FoodMachineDatas&) const = default;

    ENGINE_FIELDS(FoodMachineDatas, unlockedMachinesIndices, burgerMachineDatas, frenchFriesMachineDatas,
                  drinkMachineDatas, donutMachineDatas, pizzaMachineDatas, burritoMachineDatas, tacosMachineDatas,
                  cokeMachineDatas, coffeMachineDatas, milkshakeMachineDatas)
};

}  // namespace Game
