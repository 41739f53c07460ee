#pragma once
// The real restaurant with the soda machine unlocked beside the burger
// machine: its tank comes up with the supply systems.
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/PipeController.h"
#include "tests/game/supplies/SuppliesWorld.h"

#include <cstdint>

namespace Game::Testing {

class DrinksWorld : public SuppliesWorld {
public:
    static constexpr std::int32_t Soda = 7;

    explicit DrinksWorld(std::int32_t sodaCount = 0) {
        state.foodMachineDatas.unlockedMachinesIndices = {0, Soda};
        state.allFoodSupplies[Soda].currentStockLeftCount = sodaCount;
    }

    DrinkSupply& Tank(std::int32_t type = Soda) const { return *manager->Tank(type - Soda); }
    TruckSupply& Tanker(std::int32_t type = Soda) const { return *manager->Truck(type); }
    FoodProductionMachine& SodaMachine() const { return Machine(FoodType::Soda); }
    float Emptiness(std::int32_t type = Soda) const {
        return Tank(type).skinnedMeshRenderer->GetBlendShapeWeight(DrinkSupply::EmptinessShape);
    }
    double TankerAt(std::int32_t type) const { return Tanker(type).splineFollower->GetPercent(); }
};

}  // namespace Game::Testing
