#pragma once

namespace Game {

class PackagingWorkerTable;

// What the conveyor asks of a packing table at a junction.
class PackerAvailability {
public:
    // The table's object is active in the scene.
    static bool TableActive(const PackagingWorkerTable* table);
    // A worker of the table is active, awake, not packing, not waiting for
    // its outlet, and has packaging material at hand.
    static bool HasFreeWorker(const PackagingWorkerTable* table);
};

}  // namespace Game
