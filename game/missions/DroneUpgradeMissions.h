#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Drone levels (delivery speed, earning) and accepted drone orders.
class DroneUpgradeMissions : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { DeliverySpeed = 0, Earning = 1, AcceptOrder = 2 };

    UpgradeType upgradeType = UpgradeType::DeliverySpeed;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
