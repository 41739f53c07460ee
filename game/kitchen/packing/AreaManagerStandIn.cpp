/*
 * Links a manager object in the scene to its saved record. ManagerRecordOf picks the record by
 * kind, and the level in it decides both whether ShowIfHired activates the object and which pay
 * multiplier applies. Being hired is read from the object's active state, not from the save.
 */
#include "game/kitchen/packing/AreaManagerStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"

namespace Game {

// Returns a pointer into the save data itself, so changes made through it change the save. A value
// outside the three kinds gives null.
ManagerDatas* AreaManagerStandIn::ManagerRecordOf(SaveDatasManager& save, Kind kind) {
    Managers& managers = save.allSaveDatas.managers;
    switch (kind) {
        case Kind::DriveThruManager: return &managers.driveThruManagerDatas;
        case Kind::DroneManager: return &managers.droneManagerDatas;
        case Kind::DiningManager: return &managers.diningManagerDatas;
    }
    return nullptr;
}

ManagerDatas* AreaManagerStandIn::GetManagerDatas() const {
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save ? ManagerRecordOf(*save, managerType) : nullptr;
}

bool AreaManagerStandIn::IsHired() const { return gameObject().activeInHierarchy(); }

float AreaManagerStandIn::CurrentMultiplier() const {
    const ManagerDatas* record = GetManagerDatas();
    if (!record) return 1.0f;
    // Levels count from 1. With multipliers {2, 3}, level 2 reads index 1 and pays x 3; level 0
    // gives -1 and level 3 gives 2, both out of range, so they pay x 1.
    const std::int32_t index = record->currentLevel - 1;
    if (index < 0 || index >= static_cast<std::int32_t>(record->multipliers.size())) {
        Engine::Log::Warning("Manager " + name() + " has no multiplier for level " +
                             std::to_string(record->currentLevel) + "; paying x 1");
        return 1.0f;
    }
    return record->multipliers[static_cast<std::size_t>(index)];
}

void AreaManagerStandIn::ShowIfHired() {
    const ManagerDatas* record = GetManagerDatas();
    if (record && record->currentLevel > 0) gameObject().SetActive(true);
}

}  // namespace Game
