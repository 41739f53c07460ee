#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Seat unlocks and the dining eating-time and earning levels.
class DiningUpgradeMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { SeatUnlock = 0, EatingTimeUpgrade = 1, EarningUpgrade = 2 };

    UpgradeType upgradeType = UpgradeType::SeatUnlock;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
