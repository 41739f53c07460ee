/*
 * Builds the research panel's rows from the running food machines and the saved levels. Each
 * rebuild discards the old rows first, so it can be repeated freely; it happens on enable and when
 * a row reports that its machine reached the top level.
 */
#include "game/kitchen/FoodResearchManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {

void FoodResearchManager::OnEnable() { InstantiateUIs(); }

void FoodResearchManager::DestroyExistingUIs() {
    // A row may already be gone, so each handle is resolved before the destroy call.
    for (const Engine::Ref<Engine::GameObject>& row : instantiatedUis)
        if (Engine::GameObject* object = row.Get()) world().Destroy(*object);
    instantiatedUis.clear();
}

void FoodResearchManager::InstantiateUIs() {
    DestroyExistingUIs();
    FoodProductionManager* machines = FoodProductionManager::Instance();
    if (!machines) return;
    // The loop walks a copy, so a change to the manager's list while rows are created cannot
    // invalidate the iteration.
    const std::vector<FoodType> running = machines->availableFoodProductionMachines;
    for (FoodType type : running) {
        const FoodMachineDatasSO* record = machines->GetFoodMachineData(type);
        const auto index = static_cast<std::size_t>(type);
        Engine::Transform* container =
            index < foodUpgradeUIsContainers.size() ? foodUpgradeUIsContainers[index].Get() : nullptr;
        // Levels 0 and 1 get the upgrade row, level 2 the maxed one. MaxedLevel has to match the
        // row's MaxResearchLevel, or a finished machine would get the wrong template.
        const Engine::GameObject* templ =
            record && record->machineLevel < MaxedLevel ? foodProductionMachineUpgradeUI.Get() : foodProductionMachineMaxedUI.Get();
        if (!record || !container || !templ) {
            Engine::Log::Warning("Research panel: no row for food type " + std::to_string(index));
            continue;
        }
        Engine::GameObject& row = world().Instantiate(*templ, container);
        instantiatedUis.emplace_back(row);
        // Type and panel are set before activation because the row's OnEnable reads its record at
        // once; otherwise it would draw the default burger data.
        if (auto* ui = row.GetComponent<FoodProductionMachineUpgradeButtonUI>()) {
            ui->foodTypeOfThisUI = type;
            ui->foodResearchManager = this;
        }
        // The templates are inactive; a row is shown under its container.
        row.SetActive(true);
    }
}

// The pointers are raw and last only until the next rebuild destroys the rows.
std::vector<FoodProductionMachineUpgradeButtonUI*> FoodResearchManager::Rows() const {
    std::vector<FoodProductionMachineUpgradeButtonUI*> rows;
    for (const Engine::Ref<Engine::GameObject>& row : instantiatedUis)
        if (Engine::GameObject* object = row.Get())
            if (auto* ui = object->GetComponent<FoodProductionMachineUpgradeButtonUI>()) rows.push_back(ui);
    return rows;
}

}  // namespace Game
