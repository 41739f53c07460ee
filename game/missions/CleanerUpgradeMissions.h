#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Cleaner upgrade levels: cleaning speed or downtime.
class CleanerUpgradeMissions : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { CleaningSpeed = 0, Downtime = 1 };

    UpgradeType upgradeType = UpgradeType::CleaningSpeed;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
