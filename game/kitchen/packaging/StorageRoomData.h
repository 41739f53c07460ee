#pragma once
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace Game {

// The packaging-material stock, stored apart from the save state under
// "StorageData": the main pile and each packing worker's container.
struct StorageRoomData {
    static constexpr std::int32_t ContainerCount = 9;
    static constexpr std::int32_t FirstRunMainStack = 20;

    std::int32_t currentSupplyinMainStack = FirstRunMainStack;
    std::vector<std::int32_t> currentSupplyInWorkerStack = std::vector<std::int32_t>(ContainerCount, 1);
    ENGINE_FIELDS(StorageRoomData, currentSupplyinMainStack, currentSupplyInWorkerStack)
};

}  // namespace Game
