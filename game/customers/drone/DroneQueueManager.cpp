/*
 * Keeps the row of hover slots by the drone table: it finds the first free slot, tells a slot's
 * position and moves the waiting drones up, reading occupancy from the slots themselves.
 */
#include "game/customers/drone/DroneQueueManager.h"

#include "game/customers/drone/DroneQueueSlot.h"
#include "game/kitchen/delivery/DroneMover.h"

namespace Game {

// The first manager to wake stays registered; OnDestroy clears the pointer only for that one.
void DroneQueueManager::Awake() {
    if (droneQueueManager == nullptr) droneQueueManager = this;
}

void DroneQueueManager::OnDestroy() {
    if (droneQueueManager == this) droneQueueManager = nullptr;
}

DroneQueueSlot* DroneQueueManager::GetAvailableQueueSlot() const {
    for (const Engine::Ref<DroneQueueSlot>& slot : droneQueueSlots)
        if (slot && !slot->droneInThisSlot) return slot.Get();
    return nullptr;
}

int DroneQueueManager::IndexOf(const DroneQueueSlot* slot) const {
    for (std::size_t i = 0; i < droneQueueSlots.size(); ++i)
        if (slot != nullptr && droneQueueSlots[i].Get() == slot) return static_cast<int>(i);
    return -1;
}

void DroneQueueManager::RearrangeQueue() {
    // Taken first: a drone moving up changes which slot holds whom.
    std::vector<Engine::Ref<DroneMover>> waiting;
    for (const Engine::Ref<DroneQueueSlot>& slot : droneQueueSlots)
        if (slot && slot->droneInThisSlot) waiting.push_back(slot->droneInThisSlot);
    // Front to back, so a drone that leaves its slot frees it for those behind. The reference is
    // tested again because an earlier move may have changed things.
    for (const Engine::Ref<DroneMover>& drone : waiting)
        if (drone) drone->GetAndMoveToSlot(false);
}

}  // namespace Game
