#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Order-and-pay kiosks unlocked; progress is the saved kiosk count, not the step pushed.
class SelfOrderMachineMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { MachineUnlock = 0 };

    UpgradeType upgradeType = UpgradeType::MachineUnlock;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
    float Advance(float current, std::int32_t valueToIncrease) const override;
    bool Reached(float current, float target) const override { return target <= current; }
};

}  // namespace Game
