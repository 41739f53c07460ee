#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// The repair manager as far as the missions need it: the lists waiting for the
// mechanic rows and for finished repairs. The repair flow grows it when it comes.
class MachineRepairManager : public Engine::Component {
public:
    static inline MachineRepairManager* machineRepairManager = nullptr;
    static MachineRepairManager* Instance() { return machineRepairManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList repairSpeedUpgradeMissions;
    MissionList downtimeUpgradeMissions;
    MissionList repairMachineMissions;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
