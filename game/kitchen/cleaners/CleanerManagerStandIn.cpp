/*
 * Looks up the cleaner manager's saved record, through the assigned save manager or else the
 * singleton; with no save manager the record is null and the manager counts as not hired.
 */
#include "game/kitchen/cleaners/CleanerManagerStandIn.h"

#include "game/core/SaveDatasManager.h"

namespace Game {

const ManagerDatas* CleanerManagerStandIn::GetManagerDatas() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    return save ? &save->allSaveDatas.managers.cleanerManagerDatas : nullptr;
}

bool CleanerManagerStandIn::IsHired() const {
    const ManagerDatas* record = GetManagerDatas();
    return record && record->currentLevel > 0;
}

}  // namespace Game
