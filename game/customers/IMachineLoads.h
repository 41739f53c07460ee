#pragma once
#include "game/core/save/FoodType.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

// Each food's load by its index; NoMachineLoad for a food left out.
using MachineLoadTable = std::array<std::int32_t, FoodTypeCount>;
inline constexpr std::int32_t NoMachineLoad = -1;

// What order building asks of the production registry: the machines that run,
// each food's current load, and the refresh of every machine's demand badge.
class IMachineLoads {
public:
    virtual ~IMachineLoads() = default;

    // Each food type once, in the order its machine started.
    // Lists the registry keeps: every order reads them, so they are not copied.
    virtual const std::vector<FoodType>& AvailableFoodTypes() const = 0;
    virtual const std::vector<FoodType>& AvailableDrinkTypes() const = 0;
    // For each asked food (by its index): the items its machine still has to
    // make plus those of that food already in the restaurant. May leave foods out.
    virtual MachineLoadTable GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& foodTypes) const = 0;
    virtual void UpdateAllMachinesOrderUI() = 0;
};

}  // namespace Game
