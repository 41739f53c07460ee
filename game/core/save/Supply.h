#pragma once
#include "engine/core/Fields.h"

#include <cstdint>

namespace Game {

// One offer of the supply panel.
struct Supply {
    std::int32_t supplyCount = 0;
    std::int32_t price = 0;
    std::int32_t iconIndex = 0;
    std::int32_t previousPrice = 0;

    bool operator==(const Supply&) const = default;

    ENGINE_FIELDS(Supply, supplyCount, price, iconIndex, previousPrice)
};

}  // namespace Game
