/*
 * Runs one bus trip for each activation of its object. OnEnable rewinds the path, LateUpdate
 * watches for the stop and starts DropCustomers once, and the path's end deactivates the object,
 * leaving it ready for the next trip. Whoever shows the bus must set customerCount first.
 */
#include "game/upgrades/rv/BusController.h"

#include "engine/time/RoutineWaits.h"
#include "game/customers/CustomerSpawner.h"

namespace Game {

void BusController::Start() {
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        Engine::Ref<BusController> self(this);
        endReached_ = follower->onEndReached.AddListener([self] {
            if (BusController* bus = self.Get()) bus->gameObject().SetActive(false);
        });
    }
}

void BusController::OnEnable() {
    customersDropped = false;
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPercent(0.0);
        follower->SetSpeed(DriveSpeed);
    }
}

void BusController::LateUpdate() {
    Engine::SplineFollower* follower = splineFollower.Get();
    if (follower == nullptr || customersDropped || follower->GetPercent() < stopPoint) return;
    follower->SetSpeed(StandingSpeed);
    // Set as the drop begins, not when it is over, so later frames don't start a second routine.
    customersDropped = true;
    StartRoutine(DropCustomers());
}

Engine::Routine BusController::DropCustomers() {
    for (std::int32_t dropped = 0; dropped < customerCount; ++dropped) {
        // Waiting before every customer but the first makes three customers leave at 0, 1 and 2
        // seconds; the bus drives on at 3.5.
        if (dropped > 0) co_await Engine::Seconds(DropSeconds);
        CustomerSpawner* spawner = CustomerSpawner::Instance();
        if (spawner != nullptr && customerSpawnPoint) spawner->SpawnSingleCustomer(*customerSpawnPoint, true);
    }
    co_await Engine::Seconds(LeaveSeconds);
    if (Engine::SplineFollower* follower = splineFollower.Get()) follower->SetSpeed(DriveSpeed);
}

}  // namespace Game
