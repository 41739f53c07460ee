#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Drive-thru levels: arrival rate and earning.
class DriveThruUpgradeMissions : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { ArrivalRate = 0, Earning = 1 };

    UpgradeType upgradeType = UpgradeType::ArrivalRate;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
