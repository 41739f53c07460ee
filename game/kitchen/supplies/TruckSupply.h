#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace Game {

// A machine's supply truck. A food truck stands parked at the end of its path
// beside its stack; a call drives it backwards to the start of the path and
// forward again, and at the end it hands its load to the stack and is free
// 10 s later. The three tankers share one road with one pumping point: they
// queue on it, pump into their tank one at a time and drive off.
class TruckSupply : public Engine::Component {
public:
    static constexpr float DriveSpeed = 10.0f;
    static constexpr double ParkedPosition = 0.99;
    static constexpr float FreeAfterSeconds = 10.0f;
    static constexpr std::int32_t FirstTankerIndex = 7;
    // Where a tanker waits on the road, by its place in the queue.
    static constexpr float HeadStop = 0.59f;
    static constexpr float SecondStop = 0.15f;
    static constexpr float LaterStop = 0.1f;
    static constexpr double PumpingPosition = 0.613;
    static constexpr double SnapPosition = 0.615;
    static constexpr float HeadWatchSeconds = 0.1f;
    static constexpr float PumpingYaw = 180.0f;
    // Blend shapes 0 and 1 wobble the body; 2 shows the load emptied.
    static constexpr int WobbleShapeA = 0;
    static constexpr int WobbleShapeB = 1;
    static constexpr int EmptiedShape = 2;
    static constexpr float ShapeFull = 100.0f;
    static constexpr float StartShakeSeconds = 1.0f;
    static constexpr float SettleSeconds = 0.5f;
    static constexpr float WobbleStepSeconds = 0.5f;
    static constexpr float PumpSeconds = 2.5f;

    // Shared by all trucks: raised with the truck's index when it is free.
    static inline Engine::Event<std::int32_t> OnTruckFree;

    Engine::Ref<Engine::SplineFollower> splineFollower;
    std::int32_t containSupplyCount = 0;
    std::int32_t truckIndex = 0;
    bool isBusy = false;
    bool isDrinkTruck = false;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    Engine::Tween currentTween;
    Engine::Sequence truckSequence;
    bool isCheckingTruck = false;
    float stopNormalizedT = LaterStop;

    void Start() override;

    void Call(std::int32_t supplyCount);
    // The follower reached an end of its path.
    void PathComepleted();
    void TruckReachedSupplyDestination();
    // Parks a free truck at its stack; a busy one keeps driving with its load.
    void SnapTruckToSupplyPos();

    // --- tankers ---
    void StartDrinkTruck();
    void DrinkTruckRunning();
    void StopDrinkTruck();
    void AnimateBlendShape(int shape, float weight, float seconds, std::function<void()> then);
    // The arrival, snapped a little further on; for the scene to bind.
    void Truckreached();

private:
    Engine::Routine MakeTruckFree();
    Engine::Routine CheckForDrinkTruck();
    void CallTanker(std::int32_t supplyCount);
    void ReachedPumpingPoint(double position);
    void PumpIntoTank();
    void FinishPumping();
    void MakeFree();
    void KillTweens();

    Engine::Tween tankFill_;
    bool warnedNoMesh_ = false;
};

}  // namespace Game
