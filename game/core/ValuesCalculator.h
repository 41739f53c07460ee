#pragma once
#include "engine/core/Component.h"
#include "game/core/save/Order.h"
#include "game/core/save/UpgradeDatas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// Machine reliability at a level: the extra batches before it breaks, and the
// batches its last level added.
struct MachineReliability {
    std::int32_t reliability = 0;
    std::int32_t items = 0;
};

// The shared formulas that turn an UpgradeDatas into earnings and prices, the
// milestone levels of the upgrade bars, and the currency text. The earning and
// cost loops run in single precision step by step, so the order of operations
// is part of the result. A scene component with one registered instance; the
// operations are pure, so they are static as well.
class ValuesCalculator : public Engine::Component {
public:
    static inline ValuesCalculator* valuesCalculator = nullptr;
    static ValuesCalculator* Instance() { return valuesCalculator; }

    void Awake() override;
    void OnDestroy() override;

    // Compound value at the current level (or the next one): base grown by
    // toIncreaseValue percent per level above the first.
    static float CalculateEarningWithPercentage(const UpgradeDatas& data, bool nextEarning,
                                                bool isStartFromLevelZero);
    // Price of the upgrade from the current level; the growth percentage itself
    // rises by upgradeCostPercentageIncreasePercentage at intervals.
    static float CalculateCostWithPercentage(const UpgradeDatas& data);

    // Milestones the progress bars run between; throw std::invalid_argument
    // for a negative maximum level.
    static std::int32_t GetMaxLevel(std::int32_t currentLevel, std::int32_t maxLevel);
    static std::int32_t GetPreviousMaxLevel(std::int32_t currentLevel, std::int32_t maxLevel);

    static MachineReliability CalculateMachineReliability(std::int32_t level);
    // Items over all lines; 0 for no order.
    static std::int32_t CalculateTotalCountOfFoodsInOrder(const Order* order);
    // Horizontal offset of a level label by its length.
    static float GetLevelTextPosValue(std::string_view text);

    // Every currency amount on screen: "FREE" for a non-positive amount when
    // asked, else the number, a space and one of 57 thousands suffixes.
    static std::string GetFormattedEconomyValue(double amount, bool freeReturn);
};

}  // namespace Game
