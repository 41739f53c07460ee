#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// The drone order panel as far as the missions need it: the list waiting for an
// accepted order.
class DroneDeliveryOrderUIManager : public Engine::Component {
public:
    static inline DroneDeliveryOrderUIManager* droneDeliveryOrderUIManager = nullptr;
    static DroneDeliveryOrderUIManager* Instance() { return droneDeliveryOrderUIManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList OnAcceptingOrderMissions;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
