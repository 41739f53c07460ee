#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class CarModel;
class CarWaitingQueueSlot;
class ParkingSlot;

// A family's car: it joins the waiting queue on the road, moves up, drives
// into a free parking slot, pays the fee and lets its passengers out, then
// drives off once as many customers as it brought have boarded.
class CustomerCar : public Engine::Component {
public:
    static constexpr float MoneyEffectHeight = 1.5f;
    static constexpr float RewardTextHeight = 2.5f;
    static constexpr std::int32_t FewestPassengers = 2;
    static constexpr std::int32_t PassengersEnd = 4;
    static constexpr std::int32_t TutorialPassengers = 2;

    Engine::Ref<Engine::SplineFollower> splineFollower;
    // Body templates, each carrying a CarModel.
    // Recycled: every car made copies them.
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> carPrefabs;
    Engine::Ref<CarModel> carModel;
    // Queue driving speed, units per second.
    float tweenSpeed = 6.0f;
    Engine::Ref<CarWaitingQueueSlot> carWaitingQueueSlot;
    bool isCarMoving = false;
    Engine::Ref<ParkingSlot> myParkingSlot;
    // Door points, where passengers get out and in.
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> customerSpawnPoints;
    std::int32_t totalCustomerCount = 0;
    std::int32_t occupiedPointCount = 0;
    std::int32_t returnedCustomerCount = 0;
    bool carHousefull = false;
    bool carReachedToParkingSlot = false;
    bool isFTUECar = false;
    std::function<void()> afterCarAtFinalSlotFTUE;
    std::function<void()> afterCarParkedFTUE;

    void Start() override;

    void GetAndMoveToSlot();
    void GetAndMoveToParkingSlot();
    void CompletePath();
    void ReachedParkingSlot();
    // The next door point for a boarding customer; null once all are handed out.
    Engine::GameObject* GetPointsToTheCar();
    // One passenger has boarded; the car leaves when all have.
    void CheckAllCustomerReturned();
    void GetOutFromParkingSlot();
    // The order in which cars reached their slots in this scene, 0 before.
    std::int64_t ParkedSequence() const { return parkedSequence_; }
    // All its passengers boarded: it drives out of the car park.
    bool Leaving() const { return leaving_; }

private:
    void ReleaseWaitingSlot();
    void ArrivedAtWaitingSlot();
    void EnableWheels(bool enable);
    void SetFollowing(bool follow);

    // The slot's way out, taken on when the car leaves.
    Engine::Ref<Engine::SplinePath> exitPath_;
    bool leaving_ = false;
    std::int64_t parkedSequence_ = 0;
};

}  // namespace Game
