#include "game/upgrades/rv/AddSeatRV.h"

#include "game/core/SaveDatasManager.h"
#include "game/customers/SeatsManager.h"

namespace Game {

double AddSeatRV::NextPrice() const {
    const SeatsManager* seats = SeatsManager::Instance();
    return seats != nullptr ? static_cast<double>(seats->GetSeatUpgradeCost()) : 0.0;
}

// The seat rows price the next seat from the stored cost: it is the shown one.
void AddSeatRV::Grant() {
    if (SaveDatasManager* save = SaveDatasManager::Instance()) save->allSaveDatas.seatsSaveData.currentCost = ShownPrice();
    if (SeatsManager* seats = SeatsManager::Instance()) seats->UnlockNextSeat();
}

}  // namespace Game
