#pragma once

namespace Game {

// What the mechanic's upgrade rows need of the machine repair: implemented by
// the repair manager, found in the scene by this interface. Without one a
// mechanic purchase still raises its level, and no mission moves.
class IMechanicUpgradeMissions {
public:
    virtual ~IMechanicUpgradeMissions() = default;
    virtual void CheckForRepairSpeedUpgradeMissions() = 0;
    virtual void CheckForDowntimeMissions() = 0;
};

}  // namespace Game
