#include "game/kitchen/managers/ManagersManager.h"

#include "game/core/SaveDatasManager.h"
#include "game/core/save/ManagerDatas.h"

#include <algorithm>

namespace Game {

void ManagersManager::Awake() {
    if (managersManager == nullptr) managersManager = this;
}

void ManagersManager::OnDestroy() {
    if (managersManager == this) managersManager = nullptr;
}

ManagerDatas* ManagersManager::GetManagerDatasWithType(ManagerTypes managerType) {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!saveDatasManager) return nullptr;
    Managers& m = saveDatasManager->allSaveDatas.managers;
    switch (managerType) {
        case ManagerTypes::BurgerManager: return &m.burgerManagerDatas;
        case ManagerTypes::FriesManager: return &m.friesManagerDatas;
        case ManagerTypes::SodaManager: return &m.sodaManagerDatas;
        case ManagerTypes::DonutManager: return &m.donutManagerDatas;
        case ManagerTypes::PizzaManager: return &m.pizzaManagerDatas;
        case ManagerTypes::BurritoManager: return &m.burritoManagerDatas;
        case ManagerTypes::TacosManager: return &m.tacosManagerDatas;
        case ManagerTypes::CokeManager: return &m.cokeManagerDatas;
        case ManagerTypes::CoffeeManager: return &m.coffeeManagerDatas;
        case ManagerTypes::MilkshakeManager: return &m.milkshakeManagerDatas;
        case ManagerTypes::CleanerManager: return &m.cleanerManagerDatas;
        case ManagerTypes::DriveThruManager: return &m.driveThruManagerDatas;
        case ManagerTypes::DroneManager: return &m.droneManagerDatas;
        case ManagerTypes::DiningManager: return &m.diningManagerDatas;
    }
    return nullptr;
}

bool ManagersManager::CheckIfManagerGotHiredWithType(ManagerTypes managerType) {
    const ManagerDatas* record = GetManagerDatasWithType(managerType);
    return record != nullptr && record->currentLevel > 0;
}

bool ManagersManager::CheckIfAllManagersUnlocked() {
    for (std::int32_t kind = 0; kind < ManagerTypesCount; ++kind)
        if (!CheckIfManagerGotHiredWithType(static_cast<ManagerTypes>(kind))) return false;
    return true;
}

ManagersManager::MissionList* ManagersManager::MissionListOf(bool hire, ManagerTypes managerType) {
    switch (managerType) {
        case ManagerTypes::BurgerManager: return hire ? &burgerManagerHireMissions : &burgerManagerUpgradeMissions;
        case ManagerTypes::FriesManager: return hire ? &friesManagerHireMissions : &friesManagerUpgradeMissions;
        case ManagerTypes::SodaManager: return hire ? &sodaManagerHireMissions : &sodaManagerUpgradeMissions;
        case ManagerTypes::DonutManager: return hire ? &donutManagerHireMissions : &donutManagerUpgradeMissions;
        case ManagerTypes::PizzaManager: return hire ? &pizzaManagerHireMissions : &pizzaManagerUpgradeMissions;
        case ManagerTypes::CleanerManager: return hire ? &cleanerManagerHireMissions : &cleanerManagerUpgradeMissions;
        case ManagerTypes::DriveThruManager: return hire ? &driveThruManagerHireMissions : &driveThruManagerUpgradeMissions;
        case ManagerTypes::DroneManager: return hire ? &droneManagerHireMissions : &droneManagerUpgradeMissions;
        case ManagerTypes::DiningManager: return hire ? &diningManagerHireMissions : &diningManagerUpgradeMissions;
        default: return nullptr;
    }
}

void ManagersManager::AddManagerHireMissionWithType(bool hire, ManagerTypes managerType, IMissions& mission) {
    if (MissionList* list = MissionListOf(hire, managerType)) list->emplace_back(&mission);
}

void ManagersManager::RemoveManagerHireMissionWithType(bool hire, ManagerTypes managerType, const IMissions& mission) {
    MissionList* list = MissionListOf(hire, managerType);
    if (list == nullptr) return;
    // Drops the last match, as a list removal does.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->Get() == &mission) {
            list->erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace Game
