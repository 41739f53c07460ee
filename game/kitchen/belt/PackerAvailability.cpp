#include "game/kitchen/belt/PackerAvailability.h"

namespace Game {

bool PackerAvailability::TableActive(const PackagingWorkerTable* table) { return table != nullptr; }

bool PackerAvailability::HasFreeWorker(const PackagingWorkerTable* table) {
    (void)table;
    return false;
}

}  // namespace Game
