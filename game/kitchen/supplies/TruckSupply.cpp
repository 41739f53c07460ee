/*
 * Drives supply trucks along a spline and credits their load to the supplies manager. Call sends
 * food trucks backwards and forward again, with PathComepleted turning them at one end and
 * delivering at the other. Tankers instead join the manager's queue, are watched by a routine
 * until they reach their stop, and then run a chain of tween callbacks: shake, settle, pump,
 * credit, drive off. Each link of that chain starts the next, so a killed currentTween ends the
 * chain unless a new one is started. isBusy spans the whole trip, and MakeFree ends it for both
 * kinds.
 */
#include "game/kitchen/supplies/TruckSupply.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/kitchen/supplies/BlendShapeWeights.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/PipeController.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include <utility>

namespace Game {

void TruckSupply::Start() {
    // A truck called in the frame it was shown is already on its way.
    if (isBusy) return;
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    follower->SetFollow(true);
    follower->SetSpeed(0.0f);
    // Tankers are left where they are, since CallTanker puts them at the start of the road on each
    // call.
    if (!isDrinkTruck) follower->SetPercent(ParkedPosition);
}

void TruckSupply::Call(std::int32_t supplyCount) {
    if (isDrinkTruck) {
        CallTanker(supplyCount);
        return;
    }
    // Set before anything moves, so that Start and SnapTruckToSupplyPos leave a called truck
    // alone.
    isBusy = true;
    containSupplyCount = supplyCount;
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        // Paid for: without a road the load arrives at once.
        Engine::Log::Error("Supply truck " + std::to_string(truckIndex) + ": no path, load delivered at once", name());
        // Goes through the normal arrival, so the truck still becomes free after the usual wait.
        TruckReachedSupplyDestination();
        return;
    }
    follower->SetFollow(true);
    // The negative speed takes the truck from 0.99 back towards 0, where PathComepleted turns it
    // round.
    follower->SetSpeed(-DriveSpeed);
}

// Tells the two ends of the path apart by the sign of the speed. A food truck arriving with -10 is
// at the start and gets 10; arriving with 10 it is at its stack and delivers.
void TruckSupply::PathComepleted() {
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    if (isDrinkTruck) {
        // Off the kitchen at the road's end: free at once.
        if (follower->speed() > 0.0f) MakeFree();
        return;
    }
    if (follower->speed() <= 0.0f) {
        follower->SetSpeed(DriveSpeed);
        return;
    }
    TruckReachedSupplyDestination();
}

void TruckSupply::TruckReachedSupplyDestination() {
    // A tanker's load is credited in FinishPumping, so crediting it here as well would count it
    // twice.
    if (isDrinkTruck) return;
    if (Engine::SplineFollower* follower = splineFollower.Get()) follower->SetSpeed(0.0f);
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->OrderComplete(truckIndex, containSupplyCount);
    else
        Engine::Log::Error("Supply truck " + std::to_string(truckIndex) + ": no supplies manager for the load", name());
    // Started even when no manager took the load, otherwise the truck would stay busy.
    StartRoutine(MakeTruckFree());
}

Engine::Routine TruckSupply::MakeTruckFree() {
    co_await Engine::Seconds(FreeAfterSeconds);
    MakeFree();
}

// Clears the flag before raising the event: if a listener calls the truck again at once, clearing
// it afterwards would wipe out the new trip's busy state.
void TruckSupply::MakeFree() {
    isBusy = false;
    OnTruckFree.Invoke(truckIndex);
}

void TruckSupply::SnapTruckToSupplyPos() {
    if (isBusy) return;
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    follower->SetFollow(true);
    follower->SetSpeed(0.0f);
    follower->SetPercent(ParkedPosition);
}

// --- tankers ----------------------------------------------------------------------

void TruckSupply::CallTanker(std::int32_t supplyCount) {
    Engine::SplineFollower* follower = splineFollower.Get();
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    if (!follower || !manager) {
        // Paid for: without a road or a queue the load arrives at once.
        Engine::Log::Error("Tanker " + std::to_string(truckIndex) + ": no road, load delivered at once", name());
        if (manager) manager->OrderComplete(truckIndex, supplyCount);
        // Freed here because the drive that would end in PathComepleted never starts.
        MakeFree();
        return;
    }
    follower->SetPercent(0.0);
    // The tanker is queued and the queue arranged before CheckForDrinkTruck starts, because that
    // routine compares against stopNormalizedT from its first check on.
    manager->drinkSupplyQueueTracks.emplace_back(*this);
    manager->ArrangedrinkSupplyQueueTracks();
    isBusy = true;
    containSupplyCount = supplyCount;
    follower->SetFollow(true);
    // The last pumping leaves EmptiedShape at 100, so without this reset a tanker called again
    // would arrive looking empty.
    for (int shape : {WobbleShapeA, WobbleShapeB, EmptiedShape}) BlendShapeWeights::Set(skinnedMeshRenderer.Get(), shape, 0.0f);
    follower->SetSpeed(DriveSpeed);
    StartRoutine(CheckForDrinkTruck());
    StartDrinkTruck();
}

// Stops the body's animations only. tankFill_ belongs to the tank's mesh and is killed separately
// in PumpIntoTank and FinishPumping.
void TruckSupply::KillTweens() {
    truckSequence.Kill();
    currentTween.Kill();
}

// Moves one blend shape from its current weight to the given one and then calls the next step. All
// callers share currentTween, so starting a new animation drops the previous one together with its
// follow-up.
void TruckSupply::AnimateBlendShape(int shape, float weight, float seconds, std::function<void()> then) {
    currentTween.Kill();
    Engine::Ref<TruckSupply> self(*this);
    // Callers' callbacks use their own Ref to the truck without testing it; this check before the
    // call is what allows that.
    auto done = [self, then = std::move(then)] {
        if (self && then) then();
    };
    Engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get();
    if (!BlendShapeWeights::Has(mesh, shape)) {
        // The timeline keeps its length: the paid load is still credited on time.
        if (!warnedNoMesh_)
            Engine::Log::Warning("Tanker " + std::to_string(truckIndex) + ": no blend shape " + std::to_string(shape) +
                                     "; its animation only waits",
                                 name());
        warnedNoMesh_ = true;
        currentTween = Engine::Tweens::DelayedCall(world(), seconds, std::move(done));
        return;
    }
    Engine::Ref<Engine::SkinnedMeshRenderer> meshRef(*mesh);
    currentTween = Engine::Tweens::To<float>(
                       world(), [meshRef, shape] { return BlendShapeWeights::Get(meshRef.Get(), shape); },
                       [meshRef, shape](const float& w) { BlendShapeWeights::Set(meshRef.Get(), shape, w); }, weight,
                       seconds)
                       .SetEase(Engine::Ease::InOutSine)
                       .SetTarget(*mesh)
                       .OnComplete(std::move(done));
}

// Raises shape B to 100 in 1 s and lowers it in 0.5 s, so the running loop begins 1.5 s after the
// call.
void TruckSupply::StartDrinkTruck() {
    KillTweens();
    Engine::Ref<TruckSupply> self(*this);
    AnimateBlendShape(WobbleShapeB, ShapeFull, StartShakeSeconds, [self] {
        self->AnimateBlendShape(WobbleShapeB, 0.0f, SettleSeconds, [self] { self->DrinkTruckRunning(); });
    });
}

// Loops four steps of 0.5 s, B up and down, then A up and down, so a cycle takes 2 s. Both shapes
// end at 0, which lets the restart join without a jump. The loop has no end of its own and runs
// until KillTweens.
void TruckSupply::DrinkTruckRunning() {
    KillTweens();
    Engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get();
    if (!mesh) return;
    Engine::Ref<Engine::SkinnedMeshRenderer> meshRef(*mesh);
    // step is used only during this call and may capture by reference; the inner lambdas run later
    // and so copy meshRef, shape and from.
    auto step = [&](int shape, int from, int to) {
        return Engine::Tweens::To<int>(
                   world(), [from] { return from; },
                   [meshRef, shape](const int& w) { BlendShapeWeights::Set(meshRef.Get(), shape, static_cast<float>(w)); },
                   to, WobbleStepSeconds)
            .SetEase(Engine::Ease::InOutSine);
    };
    const int full = static_cast<int>(ShapeFull);
    truckSequence = Engine::Tweens::MakeSequence(world());
    truckSequence.Append(step(WobbleShapeB, 0, full))
        .Append(step(WobbleShapeB, full, 0))
        .Append(step(WobbleShapeA, 0, full))
        .Append(step(WobbleShapeA, full, 0));
    truckSequence.SetTarget(*mesh).SetLoops(-1, Engine::LoopType::Restart);
}

Engine::Routine TruckSupply::CheckForDrinkTruck() {
    // Keeps a second watcher from starting while one runs, which would trigger the arrival twice.
    if (isCheckingTruck) co_return;
    isCheckingTruck = true;
    Engine::Log::Info("CheckForDrinkTruck", name());
    while (splineFollower && splineFollower->GetPercent() < stopNormalizedT) {
        co_await Engine::NextFrame();
        // The follower may have gone during the wait. Leaving the loop still leads to
        // ReachedPumpingPoint, which copes without one, so the load is pumped all the same.
        if (!splineFollower) break;
        // Exact float equality holds only if stopNormalizedT was assigned this very constant. The
        // head tanker keeps its speed and is checked about every 0.1 s, so it can overshoot 0.59 a
        // little; the snap to 0.613 evens that out.
        if (stopNormalizedT == HeadStop)
            co_await Engine::Seconds(HeadWatchSeconds);
        else
            splineFollower->SetSpeed(0.0f);
    }
    ReachedPumpingPoint(PumpingPosition);
    isCheckingTruck = false;
}

void TruckSupply::Truckreached() { ReachedPumpingPoint(SnapPosition); }

void TruckSupply::ReachedPumpingPoint(double position) {
    Engine::Log::Info("Truck reached supply destination", name());
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPercent(position);
        // Look-at is switched off before the fixed yaw is set below; FinishPumping turns it back
        // to Forward for the drive off.
        follower->SetLookAt(Engine::SplineFollower::LookAt::None);
        follower->SetSpeed(0.0f);
    }
    transform().SetRotation(Engine::Quaternion::Euler(0.0f, PumpingYaw, 0.0f));
    StopDrinkTruck();
}

void TruckSupply::StopDrinkTruck() {
    KillTweens();
    // The loop may have been cut off with B half raised, so B is cleared by hand. A needs no
    // reset, as its tween starts from the current weight.
    BlendShapeWeights::Set(skinnedMeshRenderer.Get(), WobbleShapeB, 0.0f);
    if (PipeController* pipes = PipeController::pipeController)
        pipes->ConnectPipe(truckIndex - FirstTankerIndex);
    else
        Engine::Log::Warning("Tanker " + std::to_string(truckIndex) + ": no pipes to connect", name());
    Engine::Ref<TruckSupply> self(*this);
    AnimateBlendShape(WobbleShapeA, ShapeFull, StartShakeSeconds, [self] {
        self->AnimateBlendShape(WobbleShapeA, 0.0f, SettleSeconds, [self] { self->PumpIntoTank(); });
    });
}

// Lowers the tank's emptiness to 0 while the tanker's own emptied shape rises to 100, both over
// 2.5 s. The tank's tween is display only: the tanker's tween calls FinishPumping, so a tank
// without a mesh doesn't hold up the credit.
void TruckSupply::PumpIntoTank() {
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    DrinkSupply* tank = manager ? manager->Tank(truckIndex - FirstTankerIndex) : nullptr;
    Engine::SkinnedMeshRenderer* tankMesh = tank ? tank->skinnedMeshRenderer.Get() : nullptr;
    tankFill_.Kill();
    if (BlendShapeWeights::Has(tankMesh, DrinkSupply::EmptinessShape)) {
        Engine::Ref<Engine::SkinnedMeshRenderer> meshRef(*tankMesh);
        // Being constexpr, shape can be read in the lambdas below without a capture.
        constexpr int shape = DrinkSupply::EmptinessShape;
        tankFill_ = Engine::Tweens::To<float>(
                        world(), [meshRef] { return BlendShapeWeights::Get(meshRef.Get(), shape); },
                        [meshRef](const float& w) { BlendShapeWeights::Set(meshRef.Get(), shape, w); }, 0.0f,
                        PumpSeconds)
                        .SetEase(Engine::Ease::InOutSine)
                        .SetTarget(*tankMesh);
    }
    Engine::Ref<TruckSupply> self(*this);
    AnimateBlendShape(EmptiedShape, ShapeFull, PumpSeconds, [self] { self->FinishPumping(); });
}

void TruckSupply::FinishPumping() {
    // The credit's refresh sets the exact fill level.
    tankFill_.Kill();
    // The tanker leaves even if no manager is found; it stays busy until PathComepleted frees it
    // at the road's end.
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetLookAt(Engine::SplineFollower::LookAt::Forward);
        follower->SetSpeed(DriveSpeed);
    }
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    if (!manager) {
        Engine::Log::Error("Tanker " + std::to_string(truckIndex) + ": no supplies manager for the load", name());
        return;
    }
    manager->OrderComplete(truckIndex, containSupplyCount);
    // Must come before the queue is arranged again, or the departing tanker would still hold its
    // place.
    manager->LeaveDrinkQueue(*this);
    manager->ArrangedrinkSupplyQueueTracks();
}

}  // namespace Game
