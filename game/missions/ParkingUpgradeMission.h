/*
 * Declares a mission that depends on ParkingManager for both its standing and the list it belongs
 * to.
 */
#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Parking slots unlocked.
class ParkingUpgradeMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { SpotUnlock = 0 };

    UpgradeType upgradeType = UpgradeType::SpotUnlock;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
