/*
 * Hands out lane slots and asks waiting cars to choose again after one leaves. Occupancy lives in
 * the slots themselves and is written by CarMover, so this class only reads it.
 */
#include "game/customers/drivethru/CarsQueueManager.h"

#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/CarQueueSlot.h"

namespace Game {

void CarsQueueManager::Awake() {
    if (carsQueueManager == nullptr) carsQueueManager = this;
}

void CarsQueueManager::OnDestroy() {
    if (carsQueueManager == this) carsQueueManager = nullptr;
}

CarQueueSlot* CarsQueueManager::GetAvailableQueueSlot() const {
    for (const Engine::Ref<CarQueueSlot>& slot : carQueueSlots)
        if (slot && !slot->carMoverInThisSlot) return slot.Get();
    return nullptr;
}

void CarsQueueManager::RearrangeQueue() {
    // Taken before anyone moves, so each car asks once.
    std::vector<Engine::Ref<CarMover>> waiting;
    for (const Engine::Ref<CarQueueSlot>& slot : carQueueSlots)
        if (slot && slot->carMoverInThisSlot) waiting.push_back(slot->carMoverInThisSlot);
    // Order matters: with slot 0 free and cars in 1 and 2, the first takes 0 and thereby frees 1
    // for the second.
    for (const Engine::Ref<CarMover>& car : waiting)
        if (car) car->GetAndMoveToSlot();
}

bool CarsQueueManager::EntrySlotTaken() const {
    if (carQueueSlots.empty()) return true;
    // A lane of 3 slots is judged by index 2.
    const std::size_t index = carQueueSlots.size() > EntrySlotIndex ? EntrySlotIndex : carQueueSlots.size() - 1;
    const CarQueueSlot* slot = carQueueSlots[index].Get();
    return slot == nullptr || static_cast<bool>(slot->carMoverInThisSlot);
}

}  // namespace Game
