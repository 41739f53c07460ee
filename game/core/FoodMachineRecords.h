/*
 * Maps food types to their records inside the save data. Both functions return pointers into the
 * structure passed in, so writes through them change that structure and they must not outlive it.
 */
#pragma once
#include <array>

#include "game/core/save/FoodMachineDatas.h"

namespace Game {

// The machine record of a food type (null outside 0..9), and the seven food
// machines in food-type order.
inline FoodMachineDatasSO* MachineRecordOf(FoodMachineDatas& machines, FoodType type) {
    switch (type) {
        case FoodType::Burger: return &machines.burgerMachineDatas;
        case FoodType::Fries: return &machines.frenchFriesMachineDatas;
        // The field names do not all match the food types: Chicken uses the drink record and Soda,
        // below, the coke record.
        case FoodType::Chicken: return &machines.drinkMachineDatas;
        case FoodType::Donut: return &machines.donutMachineDatas;
        case FoodType::Pizza: return &machines.pizzaMachineDatas;
        case FoodType::Burrito: return &machines.burritoMachineDatas;
        case FoodType::Tacos: return &machines.tacosMachineDatas;
        case FoodType::Soda: return &machines.cokeMachineDatas;
        case FoodType::Coffee: return &machines.coffeMachineDatas;
        case FoodType::Milkshake: return &machines.milkshakeMachineDatas;
    }
    // Reached by a number cast to FoodType that matches no case; callers must test for null.
    return nullptr;
}

inline std::array<FoodMachineDatasSO*, 7> FoodMachineRecords(FoodMachineDatas& machines) {
    // The same records, in the same order, as the first seven cases above. Soda, coffee and
    // milkshake are left out, so loops over this array do not touch them.
    return {&machines.burgerMachineDatas, &machines.frenchFriesMachineDatas, &machines.drinkMachineDatas,
            &machines.donutMachineDatas,  &machines.pizzaMachineDatas,       &machines.burritoMachineDatas,
            &machines.tacosMachineDatas};
}

}  // namespace Game
