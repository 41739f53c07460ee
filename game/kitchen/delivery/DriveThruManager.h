#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/missions/IMissions.h"
#include "game/core/save/Order.h"
#include "game/kitchen/IDriveThruOrderWindow.h"
#include "game/kitchen/delivery/OrderCopyKeeper.h"

#include <memory>
#include <optional>
#include <vector>

namespace Game {

class ArrowSlotInConveyorBelt;
class CarMover;
class DriveThruOrderUIManger;

// The drive-thru channel's memory between the car at the window, the
// player's decision, the packers and the window worker. One visit keeps
// five distinct order objects: the car's own, the waiting copy, the packing
// copy (the keeper's), the accepted order registered as demand and an
// untouched copy for the reward.
class DriveThruManager : public Engine::Component, public OrderCopyKeeper<IDriveThruOrderWindow> {
public:
    static inline DriveThruManager* driveThruManager = nullptr;
    static DriveThruManager* Instance() { return driveThruManager; }

    // The car that ordered at the window and has not left; empty while none.
    Engine::Ref<CarMover> currentCarInDriveThru;
    // The last slot of the drive-thru line; its packers pack only while it is empty.
    Engine::Ref<ArrowSlotInConveyorBelt> lastDrivethruDeliverySlot;
    // Waiting for the player's decision while set.
    std::optional<Order> currentWaitingOrderCopy;
    // After accept: in the drive-thru demand list, counted down by the car.
    std::shared_ptr<Order> acceptedOrder;
    // After accept: never changes; the reward and the completed record use it.
    std::optional<Order> staticAcceptedOrder;

    // Missions waiting for the drive-thru rows.
    std::vector<Engine::Ref<IMissions>> earningUpgradeMissions;
    std::vector<Engine::Ref<IMissions>> arrivalRateUpgradeMissions;
    Engine::Ref<DriveThruOrderUIManger> driveThruOrderUIManger;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool HasCurrentCarInDriveThru() const override { return static_cast<bool>(currentCarInDriveThru); }

    void OrderAccepted();
    void OrderRejected();
    // Hands an item to the car at the window.
    void ReceiveFoodDelivery(Engine::GameObject& food);
    void CheckForArrivalRateUpgradeMissions();
    void CheckForEarningUpgradeMissions();
    static void UpdateMissionProgress(const std::vector<Engine::Ref<IMissions>>& missions);
    void PlayUpgradeEffect();
};

}  // namespace Game
