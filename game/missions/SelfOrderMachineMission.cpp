/*
 * Tracks unlocked order machines through the count in the save, both when the standing is read and
 * when progress is pushed.
 */
#include "game/missions/SelfOrderMachineMission.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/customers/OrderAndPayMachineManager.h"

namespace Game {

bool SelfOrderMachineMission::ReadStanding() {
    if (upgradeType != UpgradeType::MachineUnlock) return false;
    const AllSaveDatas* save = Save();
    if (save == nullptr) return false;
    SetStanding(static_cast<float>(save->orderMachineDatas.orderMachineUnlockCount));
    return missionDatas.toValue <= missionDatas.currentValue;
}

MissionKind::MissionList* SelfOrderMachineMission::OwnerList() {
    if (upgradeType != UpgradeType::MachineUnlock) return nullptr;
    OrderAndPayMachineManager* owner = OrderAndPayMachineManager::Instance();
    return owner != nullptr ? &owner->machinesUnlockMissions : nullptr;
}

// The pushed step is ignored: a saved count of 4 gives 4 whatever current was. The save must
// therefore be raised before the push, or progress shows the old count.
float SelfOrderMachineMission::Advance(float current, std::int32_t) const {
    const AllSaveDatas* save = Save();
    return save != nullptr ? static_cast<float>(save->orderMachineDatas.orderMachineUnlockCount) : current;
}

}  // namespace Game
