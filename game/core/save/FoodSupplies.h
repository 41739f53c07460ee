/*
 * Saved stock, cool-down and purchase offers of one raw supply, kept as an element of the save's
 * allFoodSupplies list.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/Supply.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// One raw supply; supplyIndex is its own position in allFoodSupplies.
struct FoodSupplies {
    FoodType foodType = FoodType::Burger;
    std::string foodName;
    std::int32_t supplyIndex = 0;
    // On loading, a negative value here or in stockLeftInStorage becomes 0.
    std::int32_t currentStockLeftCount = 0;
    std::int32_t stockLeftInStorage = 0;
    bool supplyCollected = false;
    // Emptied on loading when it is not a round-trip date-time, so readers must accept an empty
    // text.
    std::string supplyCollectedDateTime;
    float elapsedCoolDownTime = 0;
    float coolDownTime = 0;
    std::vector<Supply> supplies;

    bool operator==(const FoodSupplies&) const = default;

    ENGINE_FIELDS(FoodSupplies, foodType, foodName, supplyIndex, currentStockLeftCount, stockLeftInStorage,
                  supplyCollected, supplyCollectedDateTime, elapsedCoolDownTime, coolDownTime, supplies)
};

}  // namespace Game
