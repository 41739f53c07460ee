#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"
#include "game/core/save/Order.h"
#include "game/kitchen/IDriveThruOrderWindow.h"
#include "game/kitchen/delivery/OrderCopyKeeper.h"

#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;

// The drive-thru channel as far as the kitchen needs it: the end slot of its
// conveyor line and the order copy its packers count down. The narrow real
// manager: the cars, the order panel and the window worker grow it when they
// come; until then no car stands at the window and there is no order copy.
class DriveThruManager : public Engine::Component, public OrderCopyKeeper<IDriveThruOrderWindow> {
public:
    static inline DriveThruManager* driveThruManager = nullptr;
    static DriveThruManager* Instance() { return driveThruManager; }

    // The car at the window; empty while none.
    Engine::Ref<Engine::GameObject> currentCarInDriveThru;
    // The last slot of the drive-thru line; its packers pack only while it is empty.
    Engine::Ref<ArrowSlotInConveyorBelt> lastDrivethruDeliverySlot;

    // Missions waiting for the drive-thru rows.
    std::vector<Engine::Ref<IMissions>> arrivalRateUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> earningUpgradeMissions;

    void Awake() override;
    void OnDestroy() override;

    bool HasCurrentCarInDriveThru() const override { return static_cast<bool>(currentCarInDriveThru); }
};

}  // namespace Game
