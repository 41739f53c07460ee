#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"
#include "engine/core/Transform.h"
#include "game/core/save/Order.h"
#include "game/kitchen/FoodStack.h"
#include "game/kitchen/IDroneOrderWindow.h"
#include "game/kitchen/delivery/OrderCopyKeeper.h"
#include "game/kitchen/delivery/DroneMover.h"

#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;

// The drone channel as far as the kitchen needs it: the pile anchor on the
// drone table, the current pile and drone, the end slot of the drone line
// and the order copy its packers count down. The narrow real manager: the
// fleet, the hover queue and the order panel grow it when they come; until
// then there is no drone and no order copy.
class DroneDeliveryManager : public Engine::Component, public OrderCopyKeeper<IDroneOrderWindow> {
public:
    static inline DroneDeliveryManager* droneDeliveryManager = nullptr;
    static DroneDeliveryManager* Instance() { return droneDeliveryManager; }

    // Where the current order's pile is built; its parent is the table.
    Engine::Ref<Engine::Transform> foodStackPosInTable;
    // Made by the conveyor with the pile's first item.
    Engine::Ref<FoodStack> currentFoodStack;
    Engine::Ref<DroneMover> currentDrone;
    // The last slot of the drone line; its packers pack only while it is empty.
    Engine::Ref<ArrowSlotInConveyorBelt> finalArrowSlot;

    // Missions waiting for the drone rows and hires.
    std::vector<Engine::Ref<IMissions>> deliverySpeedUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> earningUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> droneHireMissions;

    void Awake() override;
    void OnDestroy() override;

    bool HasCurrentDrone() const override { return static_cast<bool>(currentDrone); }
};

}  // namespace Game
