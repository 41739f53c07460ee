#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Routine.h"

#include <cstdint>

namespace Game {

// A machine's supply truck. A food truck stands parked at the end of its path
// beside its stack; a call drives it backwards to the start of the path and
// forward again, and at the end it hands its load to the stack and is free
// 10 s later. The tankers that share the drink road come with the drink tanks.
class TruckSupply : public Engine::Component {
public:
    static constexpr float DriveSpeed = 10.0f;
    static constexpr double ParkedPosition = 0.99;
    static constexpr float FreeAfterSeconds = 10.0f;

    // Shared by all trucks: raised with the truck's index when it is free.
    static inline Engine::Event<std::int32_t> OnTruckFree;

    Engine::Ref<Engine::SplineFollower> splineFollower;
    std::int32_t containSupplyCount = 0;
    std::int32_t truckIndex = 0;
    bool isBusy = false;
    bool isDrinkTruck = false;
    float stopNormalizedT = 0.1f;

    void Start() override;

    void Call(std::int32_t supplyCount);
    // The follower reached an end of its path.
    void PathComepleted();
    void TruckReachedSupplyDestination();
    // Parks a free truck at its stack; a busy one keeps driving with its load.
    void SnapTruckToSupplyPos();

private:
    Engine::Routine MakeTruckFree();
};

}  // namespace Game
