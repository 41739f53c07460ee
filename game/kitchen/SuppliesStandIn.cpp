/*
 * Serves stock questions and tank refills from the save's list of supply records, found by index
 * through one shared lookup. Requests for panels, supply systems and icons change no stock and are
 * just appended to lists in call order.
 */
#include "game/kitchen/SuppliesStandIn.h"

#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/StoredCount.h"

#include <string>

namespace Game {
namespace {

// The pointer leads into the save's own list, so a change made through it changes the saved data.
// Null means no save or an index outside the list.
FoodSupplies* Record(const Engine::Ref<SaveDatasManager>& ref, std::int32_t index) {
    SaveDatasManager* save = ref ? ref.Get() : SaveDatasManager::Instance();
    if (!save || index < 0) return nullptr;
    auto& all = save->allSaveDatas.allFoodSupplies;
    return static_cast<std::size_t>(index) < all.size() ? &all[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// A supply without a record counts as out of stock.
bool SuppliesStandIn::IsStackOutOfStock(std::int32_t supplyIndex) const {
    const FoodSupplies* record = Record(saveDatasManager, supplyIndex);
    return !record || record->currentStockLeftCount <= 0;
}

void SuppliesStandIn::IncreaseSupplyCount(std::int32_t tankIndex, std::int32_t count) {
    // Tanks follow the seven stack supplies: tank 2 is record 9.
    if (FoodSupplies* record = Record(saveDatasManager, tankIndex + 7))
        StoredCount::Increase(record->currentStockLeftCount, count);
    else
        Engine::Log::Warning("Supplies: no drink tank " + std::to_string(tankIndex));
}

void SuppliesStandIn::OpenSupplyManagementUI(std::int32_t supplyIndex) {
    Engine::Log::Info("Supplies: supply panel asked for supply " + std::to_string(supplyIndex));
    openedSupplyPanels.push_back(supplyIndex);
}

void SuppliesStandIn::EnableSupplySystemByMachineIndex(std::int32_t machineIndex) {
    Engine::Log::Info("Supplies: supply system asked for machine " + std::to_string(machineIndex));
    enabledSupplySystems.push_back(machineIndex);
}

void SuppliesStandIn::UpdateIcon(std::int32_t machineIndex) { refreshedIcons.push_back(machineIndex); }

}  // namespace Game
