#pragma once
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Game {

// What order building asks of the production registry: the machines that run,
// each food's current load, and the refresh of every machine's demand badge.
class IMachineLoads {
public:
    virtual ~IMachineLoads() = default;

    // Each food type once, in the order its machine started.
    virtual std::vector<FoodType> AvailableFoodTypes() const = 0;
    virtual std::vector<FoodType> AvailableDrinkTypes() const = 0;
    // For each asked food (by its index): the items its machine still has to
    // make plus those of that food already in the restaurant. May leave foods out.
    virtual std::map<std::int32_t, std::int32_t> GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& foodTypes) const = 0;
    virtual void UpdateAllMachinesOrderUI() = 0;
};

}  // namespace Game
