/*
 * Answers whether a packing table is active and whether one of its workers could take food now; a
 * null table gives false for both.
 */
#include "game/kitchen/belt/PackerAvailability.h"

#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"

namespace Game {

bool PackerAvailability::TableActive(const PackagingWorkerTable* table) {
    return table != nullptr && table->gameObject().activeInHierarchy();
}

bool PackerAvailability::HasFreeWorker(const PackagingWorkerTable* table) {
    if (table == nullptr) return false;
    for (const auto& worker : table->packagingWorkers) {
        const PackagingWorker* candidate = worker.Get();
        // IsFree alone is not enough: a free worker with canPackFood unset is passed over.
        if (candidate && candidate->IsFree() && candidate->canPackFood) return true;
    }
    return false;
}

}  // namespace Game
