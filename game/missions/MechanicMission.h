#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Mechanic levels (repair speed, downtime) and finished repairs.
class MechanicMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { RepairSpeed = 0, Downtime = 1, RepairMachine = 2 };

    UpgradeType upgradeType = UpgradeType::RepairSpeed;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
