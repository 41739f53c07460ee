/*
 * Feeds cars into the waiting queue from the back and closes its gaps towards the front. A new car
 * is only placed at the spawn point; it then asks here for a body index and a free slot in its own
 * Start. Cars call back for a rearrangement when they park or leave.
 */
#include "game/customers/CustomerCarSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/drivethru/CarWaitingQueueSlot.h"

namespace Game {

void CustomerCarSpawner::Awake() {
    // The first spawner to wake stays the shared one; a later one does not replace it.
    if (customerCarSpawner == nullptr) customerCarSpawner = this;
}

void CustomerCarSpawner::OnDestroy() {
    if (customerCarSpawner == this) customerCarSpawner = nullptr;
}

void CustomerCarSpawner::SpawnCar() {
    if (!carTemplate || !carSpawnPoint || carWaitingQueueSlots.empty() || !carWaitingQueueSlots.back()) {
        // The warning is given once per spawner, however often a car is requested.
        if (!incompleteLogged_) {
            incompleteLogged_ = true;
            Engine::Log::Warning("The car spawner has no car template, spawn point or waiting queue; no car comes", name());
        }
        return;
    }
    // Only the joining slot is tested: while it is occupied, no car is made even if there are gaps
    // further forward.
    if (carWaitingQueueSlots.back()->carInThisSlot) return;
    const Engine::Transform& at = carSpawnPoint->transform();
    Engine::GameObject& car = world().Instantiate(*carTemplate, at.position(), at.rotation());
    car.SetActive(true);
}

// Searches front first, so a car gets the foremost gap.
CarWaitingQueueSlot* CustomerCarSpawner::GetAvailableWaitingSlot() const {
    for (const Engine::Ref<CarWaitingQueueSlot>& slot : carWaitingQueueSlots)
        if (slot && !slot->carInThisSlot) return slot.Get();
    return nullptr;
}

// Works front to back, so each car that moves up leaves its slot free for the next. A front car
// that parks calls this again from inside the loop; the outer pass then goes on, and a car already
// moved up simply finds its own slot again.
void CustomerCarSpawner::RearrangeWaitingQueue() {
    for (const Engine::Ref<CarWaitingQueueSlot>& held : carWaitingQueueSlots) {
        CarWaitingQueueSlot* slot = held.Get();
        if (slot == nullptr || !slot->carInThisSlot) continue;
        CustomerCar* car = slot->carInThisSlot->GetComponent<CustomerCar>();
        if (car == nullptr) continue;
        if (!slot->finalSlot) car->GetAndMoveToSlot();
        else if (!car->isFTUECar) car->GetAndMoveToParkingSlot();
    }
}

// With 3 bodies the results run 0, 1, 2, 0. An index outside the current number of bodies starts
// again at 0.
std::size_t CustomerCarSpawner::TakeBodyIndex(std::size_t bodies) {
    if (bodies == 0) return 0;
    if (currentCarIndex < 0 || static_cast<std::size_t>(currentCarIndex) >= bodies) currentCarIndex = 0;
    const auto index = static_cast<std::size_t>(currentCarIndex);
    currentCarIndex = static_cast<std::int32_t>((index + 1) % bodies);
    return index;
}

}  // namespace Game
