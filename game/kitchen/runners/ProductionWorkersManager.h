#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;
class ProductionWorkerMover;
class QueueArrowSlot;

// The scene's one manager of the food runners' queue in front of the
// conveyor's drop-off slot, and of the runners' upgrade missions.
class ProductionWorkersManager : public Engine::Component {
public:
    static constexpr float SlotReserveSeconds = 2.0f;

    static inline ProductionWorkersManager* productionWorkersManager = nullptr;
    static ProductionWorkersManager* Instance() { return productionWorkersManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;

    // Front first: element 0 is the front slot, element i - 1 the slot ahead of i.
    std::vector<Engine::Ref<QueueArrowSlot>> queueArrowSlots;
    // Where runners put their items; free while its foodInThisSlot is empty.
    Engine::Ref<ArrowSlotInConveyorBelt> foodDeliverySlot;
    // The runners whose slots count when a slot is handed out.
    std::vector<Engine::Ref<ProductionWorkerMover>> productionWorkerMovers;
    MissionList deliverySpeedUpgradeMissions;
    MissionList downTimeUpgradeMissions;
    MissionList capacityUpgradeMissions;
    // Every runner, for the upgrade effect.
    std::vector<Engine::Ref<ProductionWorkerMover>> allProductionWorkerMovers;

    void Awake() override;
    void OnDestroy() override;

    // The frontmost slot nobody holds or walks to and that is not reserved;
    // it is reserved for 2 s before it is returned, even if the caller then
    // declines it. Null when there is none.
    QueueArrowSlot* GetAvailableSlotInQueue();
    // After a delivery: drops stale occupants and asks the queued runners
    // behind the front to move up.
    void RearrangeQueue();
    // Position of a slot in the queue, or -1.
    int IndexOf(const QueueArrowSlot* slot) const;

    void CheckForDeliverySpeedMissions();
    void CheckForCapacityMissions();
    void CheckForDowntimeMissions();
    void PlayUpgradeEffectOnWorkers();
    static void UpdateMissionProgress(const MissionList& missions);
};

}  // namespace Game
