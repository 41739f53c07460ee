#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace Game {

// One area's floor and wall tiles: 1 unlocked, 0 locked, by tile index.
struct CustomizationAreasData {
    std::vector<std::int32_t> unlockedFloors{1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::int32_t> unlockedWalls{1, 0, 0, 0, 0, 0, 0, 0};
    std::int32_t appliedFloor = 0;
    std::int32_t appliedWall = 0;
    ENGINE_FIELDS(CustomizationAreasData, unlockedFloors, unlockedWalls, appliedFloor, appliedWall)
    bool operator==(const CustomizationAreasData&) const = default;
};

// The "CustomizeData" store: one record per area (production, packing, dining).
struct CustomizationData {
    static constexpr std::size_t AreaCount = 3;
    static constexpr std::size_t TileCount = 8;

    std::vector<CustomizationAreasData> customizationAreasDatas =
        std::vector<CustomizationAreasData>(AreaCount);
    ENGINE_FIELDS(CustomizationData, customizationAreasDatas)
    bool operator==(const CustomizationData&) const = default;
};

}  // namespace Game
