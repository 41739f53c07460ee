#pragma once
#include <cstdint>
#include <vector>

#include "game/core/save/AllSaveDatas.h"

namespace Game {

// The save's levelled records that the area panels' upgrade rows raise.
class LevelledUpgradeRecords {
public:
    static std::vector<UpgradeDatas*> Of(AllSaveDatas& save);
    // The sum of their levels: how many levels the player holds.
    static std::int64_t TotalLevels(AllSaveDatas& save);
};

}  // namespace Game
