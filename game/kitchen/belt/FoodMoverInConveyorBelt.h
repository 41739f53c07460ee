#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kitchen/ICarouselFoodMover.h"

namespace Game {

class ArrowSlotInConveyorBelt;
class DiningAreaFoodSlot;
class DroneDeliveryManager;
class Food;
class GlobalVariablesContainer;

// Steps a food item along the conveyor one slot at a time, stops it at a
// packing junction while a packer of the right kind is free, and jumps it
// onto the drone table at the end of the drone line.
class FoodMoverInConveyorBelt : public Engine::Component, public ICarouselFoodMover {
public:
    // A failed step attempt is retried this much later; so is a junction
    // search while the item waits there.
    static constexpr float RetrySeconds = 2.0f;
    // How far ahead a ray looks for the next slot.
    static constexpr float RayLength = 4.0f;
    static constexpr float JumpPower = 1.0f;
    static constexpr float JumpSeconds = 0.5f;
    static constexpr const char* FoodStackName = "Food Stack";

    // On the belt and stepping. Set by the runner landing it and when
    // packing ends; cleared when a carousel slot takes it.
    bool inConveyorBelt = false;
    // A free drive-thru or drone packer was found at its junction.
    bool waitToBeGrabbedByDriveThruOrDronePackageWorker = false;
    // Set by the packer that takes it.
    bool pickedForPacking = false;
    // The slot it stands on; empty after packing until the next step.
    Engine::Ref<ArrowSlotInConveyorBelt> arrowSlotInConveyor;
    // The next slot, found occupied at the last attempt.
    Engine::Ref<ArrowSlotInConveyorBelt> occupiedPreDetectedSlot;
    // The carousel slot carrying it, if any.
    Engine::Ref<DiningAreaFoodSlot> diningAreaFoodSlot;
    Engine::Ref<Food> food;
    bool packed = false;
    // Seconds per step.
    float moveTime = 0.15f;

    FoodMoverInConveyorBelt() = default;
    FoodMoverInConveyorBelt(const FoodMoverInConveyorBelt& other);

    void Start() override;
    void Update() override;

    // One step attempt.
    void MoveOnConveyorBelt();
    // Looks for a free packer at the current slot; passes on when none.
    // Also called by a packer for the item at its junction.
    void CheckForAvailablePackageWorker();
    void JumpToDroneDeliveryTable();
    // Packing is done: the item steps on from where the packer put it,
    // its first ray along its own forward.
    void FoodPackedReadyToMove();
    void ClearDiningAreaFoodSlot() override;

    bool moving() const { return moving_; }
    bool waitToBeGrabbedByDiningPackageWorker() const { return waitToBeGrabbedByDiningPackageWorker_; }
    bool canMove() const { return canMove_; }
    // Waiting at a junction for a packer that was found free.
    bool waitingAtJunction() const { return waitingAtJunction_; }

private:
    void MoveTo(ArrowSlotInConveyorBelt& target);
    void Arrived();
    Engine::Vector3 StepDirection() const;

    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    float moveCallTimeOut = 0.0f;
    bool moving_ = false;
    bool waitToBeGrabbedByDiningPackageWorker_ = false;
    bool canMove_ = true;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;
    bool waitingAtJunction_ = false;
};

}  // namespace Game
