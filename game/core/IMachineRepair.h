#pragma once
#include "game/core/save/FoodMachineDatasSO.h"

namespace Game {

// What the game manager needs of the machine repair: implemented by the
// repair manager, found in the scene by this interface. Without one nothing
// is repaired and no panel opens.
class IMachineRepair {
public:
    virtual ~IMachineRepair() = default;

    // A repair is in progress on this machine.
    virtual bool IsRepairing(const FoodMachineDatasSO& machine) const = 0;
    // Ends the repair of this machine (refill, repaired event, mission count).
    virtual void FinishedRepair(FoodMachineDatasSO& machine) = 0;
    virtual void ShowMachineBrokenUI(FoodMachineDatasSO& machine) = 0;
};

}  // namespace Game
