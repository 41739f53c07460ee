#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Game {

class PackagingWorkerTable;

// One slot of the conveyor. Its object carries a collider on the belt layer
// and faces the next slot; an item finds its next slot by a ray along it.
class ArrowSlotInConveyorBelt : public Engine::Component {
public:
    // Delivery areas of the belt's sections.
    static constexpr std::int32_t DroneArea = 0;
    static constexpr std::int32_t DriveThruArea = 1;
    static constexpr std::int32_t DiningArea = 2;

    // The item standing on or moving into the slot; empty when free.
    Engine::Ref<Engine::GameObject> foodInThisSlot;
    // An unpacked item arriving here looks for a packer.
    bool packJunction = false;
    bool firstDiningSlot = false;
    // An arriving item jumps onto the drone table.
    bool finalDroneDeliverySlot = false;
    // An unpacked item never leaves this slot.
    bool finalDiningSlot = false;
    // An arriving item runs the packing-offer check, or the belt-full check.
    bool fiveFoodConveyorBeltCheck = false;
    bool tenthFoodConveyorBeltCheck = false;
    // The packing tables serving this junction; any may be absent.
    Engine::Ref<PackagingWorkerTable> diningPackageWorkers;
    Engine::Ref<PackagingWorkerTable> diningPackageWorkers2;
    Engine::Ref<PackagingWorkerTable> driveThruPackageWorkers;
    Engine::Ref<PackagingWorkerTable> droneDeliveryPackageWorkers;
    std::int32_t slotAreaIndex = DiningArea;

    bool IsFree() const { return !foodInThisSlot; }
};

}  // namespace Game
