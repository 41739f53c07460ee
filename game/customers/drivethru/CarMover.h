#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/save/Order.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game {

class CarModel;
class CarQueueSlot;
class CarsQueueManager;
class DriveThruManager;
class DriveThruOrderUIManger;

// One drive-thru car: drives along the lane to the first free stop, moves up
// as the cars ahead leave, orders at the window, takes the items handed
// through and drives off to the end of the lane.
class CarMover : public Engine::Component {
public:
    static constexpr float DriveSpeed = 12.0f;
    // A waiting car keeps this speed, never 0.
    static constexpr float StandingSpeed = 0.000001f;
    static constexpr float SpeedEasing = 4.0f;
    static constexpr float StartTilt = -6.5f;
    static constexpr float StartTiltSeconds = 0.35f;
    static constexpr float StartSettleSeconds = 0.6f;
    static constexpr float StopTilt = 8.0f;
    static constexpr float StopTiltSeconds = 0.45f;
    static constexpr float StopSettleSeconds = 0.4f;

    Engine::Ref<Engine::SplineFollower> splineFollower;
    Engine::Ref<CarsQueueManager> carsInQueueMover;
    Engine::Ref<DriveThruManager> driveThruManager;
    Engine::Ref<CarQueueSlot> carQueueSlot;
    // What the car still waits for; empty lines mean complete.
    std::shared_ptr<Order> thisCustomersFoodOrder;
    bool canMove = false;
    bool tweened = false;
    bool customerFullyServed = false;
    // Body templates, each carrying a CarModel.
    std::vector<Engine::Ref<Engine::GameObject>> carPrefabs;
    Engine::Ref<CarModel> carModel;
    // Raised after every item received.
    Engine::Event<> UpdateOrderUI;
    Engine::Ref<DriveThruOrderUIManger> driveThruOrderUIManger;
    std::function<void()> AfterPlacingOrderFTUE;

    void Start() override;
    void Update() override;

    void GetAndMoveToSlot();
    void PlaceFoodOrder();
    void ReceivedFood(Engine::GameObject& food);
    void RewardMoney();
    void MoveOut();
    void CustomerFullyServed();
    void Restart();
    void ReachedEndOfSpline();
    void HandleCarBodyTweens(bool moveForward);
    void HandleCarWheelRotations(bool enableRotation);

private:
    Engine::Transform* Body() const;
    void Accelerate(Engine::SplineFollower& walker, float target, float k);
    void FreeSlot();
};

}  // namespace Game
