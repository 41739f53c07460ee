#pragma once
#include "engine/core/Component.h"
#include "game/core/IMachineRepair.h"
#include "game/core/save/FoodType.h"

#include <vector>

namespace Game {

// The repair desk until the mechanic lands: a repair is in progress as the
// save's mechanic record says; the broken-machine panel and finished repairs
// are logged and kept in order, as nothing repairs yet.
class RepairDeskStandIn : public Engine::Component, public IMachineRepair {
public:
    std::vector<FoodType> shownBrokenUI;
    std::vector<FoodType> finishedRepairs;

    bool IsRepairing(const FoodMachineDatasSO& machine) const override;
    void FinishedRepair(FoodMachineDatasSO& machine) override;
    void ShowMachineBrokenUI(FoodMachineDatasSO& machine) override;
};

}  // namespace Game
