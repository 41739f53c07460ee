#include "game/kitchen/supplies/TruckSupply.h"

#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

namespace Game {

void TruckSupply::Start() {
    // A truck called in the frame it was shown is already on its way.
    if (isBusy) return;
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) return;
    follower->SetFollow(true);
    follower->SetSpeed(0.0f);
    if (!isDrinkTruck) follower->SetPercent(ParkedPosition);
}

void TruckSupply::Call(std::int32_t supplyCount) {
    if (isDrinkTruck) {
        Engine::Log::Warning("Supply truck " + std::to_string(truckIndex) + ": tankers are not on the road yet", name());
        return;
    }
    isBusy = true;
    containSupplyCount = supplyCount;
    Engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        // Paid for: without a road the load arrives at once.
        Engine::Log::Error("Supply truck " + std::to_string(truckIndex) + ": no path, load delivered at once", name());
        TruckReachedSupplyDestination();
        return;
    }
    follower->SetFollow(true);
    follower->SetSpeed(-DriveSpeed);
}

void TruckSupply::PathComepleted() {
    Engine::SplineFollower* follower = splineFollower.Get();
    if (isDrinkTruck || !follower) return;
    if (follower->speed() <= 0.0f) {
        follower->SetSpeed(DriveSpeed);
        return;
    }
    TruckReachedSupplyDestination();
}

void TruckSupply::TruckReachedSupplyDestination() {
    if (isDrinkTruck) return;
    if (Engine::SplineFollower* follower = splineFollower.Get()) follower->SetSpeed(0.0f);
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->OrderComplete(truckIndex, containSupplyCount);
    else
        Engine::Log::Error("Supply truck " + std::to_string(truckIndex) + ": no supplies manager for the load", name());
    StartRoutine(MakeTruckFree());
}

Engine::Routine TruckSupply::MakeTruckFree() {
    co_await Engine::Seconds(FreeAfterSeconds);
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

}  // namespace Game
