/*
 * Hands out the places in the queue before the belt's drop-off and closes the gaps after a
 * delivery. Runners ask GetAvailableSlotInQueue for a place and enter themselves as its occupant;
 * RearrangeQueue goes through the list from the front and lets the runners behind the first slot
 * ask again. The mission checks play the upgrade effect on the runners and push one step of
 * progress.
 */
#include "game/kitchen/runners/ProductionWorkersManager.h"

#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/QueueArrowSlot.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"

namespace Game {

void ProductionWorkersManager::Awake() {
    if (!productionWorkersManager) productionWorkersManager = this;
}

void ProductionWorkersManager::OnDestroy() {
    if (productionWorkersManager == this) productionWorkersManager = nullptr;
}

QueueArrowSlot* ProductionWorkersManager::GetAvailableSlotInQueue() {
    for (const Engine::Ref<QueueArrowSlot>& entry : queueArrowSlots) {
        QueueArrowSlot* slot = entry.Get();
        if (!slot || slot->productionWorkerInThisSlot || slot->slotTimeOut > 0.0f) continue;
        bool walkedTo = false;
        // A slot may have no occupant entered while a runner still counts it as its own, so both
        // ends are checked.
        for (const Engine::Ref<ProductionWorkerMover>& runner : productionWorkerMovers)
            if (runner && runner->currentQueuArrowSlot == slot) walkedTo = true;
        if (walkedTo) continue;
        // Keeps the slot from being offered again while the time runs, even if the asker does not
        // take it.
        slot->slotTimeOut = SlotReserveSeconds;
        return slot;
    }
    return nullptr;
}

void ProductionWorkersManager::RearrangeQueue() {
    for (std::size_t i = 0; i < queueArrowSlots.size(); ++i) {
        QueueArrowSlot* slot = queueArrowSlots[i].Get();
        if (!slot) continue;
        auto* runner = dynamic_cast<ProductionWorkerMover*>(slot->productionWorkerInThisSlot.Get());
        if (!runner) continue;
        // The runner has moved on, so the entry is stale and would keep the slot blocked. Cleared
        // here, the slot can go to a runner further back in the same pass.
        if (runner->currentQueuArrowSlot != slot) {
            slot->productionWorkerInThisSlot = nullptr;
            continue;
        }
        // The runner in slot 0 has no place nearer the front to move to.
        if (i > 0) runner->MoveToDeliverFood();
    }
}

int ProductionWorkersManager::IndexOf(const QueueArrowSlot* slot) const {
    if (!slot) return -1;
    for (std::size_t i = 0; i < queueArrowSlots.size(); ++i)
        if (queueArrowSlots[i].Get() == slot) return static_cast<int>(i);
    // A slot that is not listed gives the same -1 as a null one, so callers must test for a
    // negative index before using it.
    return -1;
}

void ProductionWorkersManager::CheckForDeliverySpeedMissions() {
    PlayUpgradeEffectOnWorkers();
    UpdateMissionProgress(deliverySpeedUpgradeMissions);
}

void ProductionWorkersManager::CheckForCapacityMissions() {
    PlayUpgradeEffectOnWorkers();
    UpdateMissionProgress(capacityUpgradeMissions);
}

void ProductionWorkersManager::CheckForDowntimeMissions() {
    PlayUpgradeEffectOnWorkers();
    UpdateMissionProgress(downTimeUpgradeMissions);
}

void ProductionWorkersManager::PlayUpgradeEffectOnWorkers() {
    for (const Engine::Ref<ProductionWorkerMover>& runner : allProductionWorkerMovers)
        if (runner) runner->PlayUpgradeEffect();
}

void ProductionWorkersManager::UpdateMissionProgress(const MissionList& missions) {
    FoodProductionMachine::UpdateMissionProgress(missions, 1);
}

}  // namespace Game
