#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Food runner levels: delivery speed, downtime, capacity (done at its maximum).
class ProductionWorkerMissions : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { DeliverySpeed = 0, Downtime = 1, Capacity = 2 };

    UpgradeType upgradeType = UpgradeType::DeliverySpeed;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
