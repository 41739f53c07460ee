#pragma once
#include "engine/core/Fields.h"

#include <cstdint>

namespace Game {

// The wallet; changed only through EconomyManager.
struct EconomyDatas {
    double cash = 0;
    std::int64_t gems = 0;
    std::int64_t chefsHat = 0;

    bool operator==(const EconomyDatas&) const = default;

    ENGINE_FIELDS(EconomyDatas, cash, gems, chefsHat)
};

}  // namespace Game
