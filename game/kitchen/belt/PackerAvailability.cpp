#include "game/kitchen/belt/PackerAvailability.h"

#include "engine/core/GameObject.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/rest/CharacterSleepManager.h"

namespace Game {
namespace {

bool Free(const PackagingWorker& worker) {
    if (!worker.gameObject().activeInHierarchy() || worker.busyInPacking || worker.waitingForSlotInDining) return false;
    const CharacterSleepManager* sleep = worker.characterSleepManager.Get();
    if (!sleep) sleep = worker.GetComponent<CharacterSleepManager>();
    return (!sleep || !sleep->sleeping) && worker.canPackFood;
}

}  // namespace

bool PackerAvailability::TableActive(const PackagingWorkerTable* table) {
    return table != nullptr && table->gameObject().activeInHierarchy();
}

bool PackerAvailability::HasFreeWorker(const PackagingWorkerTable* table) {
    if (table == nullptr) return false;
    for (const auto& worker : table->packagingWorkers)
        if (const PackagingWorker* candidate = worker.Get(); candidate && Free(*candidate)) return true;
    return false;
}

}  // namespace Game
