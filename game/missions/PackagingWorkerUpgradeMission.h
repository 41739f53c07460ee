/*
 * Declares a mission whose upgradeType selects both the saved level it is measured against and the
 * owner list it joins.
 */
#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Packing area levels: speed, downtime, earnings.
class PackagingWorkerUpgradeMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { PackingSpeed = 0, Downtime = 1, Earnings = 2 };

    UpgradeType upgradeType = UpgradeType::PackingSpeed;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
