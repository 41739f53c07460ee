/*
 * Keeps the hire level of each manager kind in the save data and brings the scene figures into
 * line with it. At start, every kind with a level above 0 is hired again. A hire or upgrade goes
 * through one shared path: the level is raised, the figure is hired, and then the save, the
 * missions and the tutorial hook follow. The rest answers questions about who is hired or can be
 * offered, keeps the mission lists, and reveals figures for temporary offers.
 */
#include "game/kitchen/managers/ManagersManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/ManagerDatas.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>
#include <array>

namespace Game {

void ManagersManager::Awake() {
    // The first instance to wake keeps the global pointer; a later one leaves it alone, and
    // OnDestroy clears it only for its owner.
    if (managersManager == nullptr) managersManager = this;
}

void ManagersManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    EnableUnlockedMangers();
}

void ManagersManager::OnDestroy() {
    if (managersManager == this) managersManager = nullptr;
}

// Returns a pointer into the save data itself, so a level changed through it is what the next save
// writes. Numbers cast to the enum may lie outside its kinds; they match no case and give null.
ManagerDatas* ManagersManager::RecordOf(SaveDatasManager& save, ManagerTypes managerType) {
    Managers& m = save.allSaveDatas.managers;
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

ManagerDatas* ManagersManager::GetManagerDatasWithType(ManagerTypes managerType) {
    // Looked up on demand as well as in Start, so callers that run earlier still find the record.
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    SaveDatasManager* save = saveDatasManager.Get();
    return save ? RecordOf(*save, managerType) : nullptr;
}

std::string_view ManagersManager::AnalyticsName(ManagerTypes managerType) {
    static constexpr std::array<std::string_view, ManagerTypesCount> names = {
        "burger", "fries",     "chicken", "donut",      "pizza",          "burrito",        "tacos",
        "soda",   "coffee",    "milkshake", "cleaner",  "drive_thru",     "drone_delivery", "dining_packaging"};
    const auto kind = static_cast<std::int32_t>(managerType);
    // Any number outside the table falls back to the first name, so -1 and 14 both read as burger.
    return kind >= 1 && kind < ManagerTypesCount ? names[static_cast<std::size_t>(kind)] : names[0];
}

ManagerCharacter* ManagersManager::Character(ManagerTypes managerType) const {
    // A negative kind turns into a huge unsigned number, so the single size check rejects it along
    // with kinds past the end of the list.
    const auto kind = static_cast<std::size_t>(managerType);
    return kind < managerCharacters.size() ? managerCharacters[kind].Get() : nullptr;
}

void ManagersManager::EnableUnlockedMangers() {
    for (std::int32_t kind = 0; kind < ManagerTypesCount; ++kind) {
        const auto type = static_cast<ManagerTypes>(kind);
        ManagerCharacter* character = Character(type);
        const ManagerDatas* record = GetManagerDatasWithType(type);
        if (!character || !record || record->currentLevel <= 0) continue;
        // Area managers, from 10 up, count as hired only while shown, so they must be activated
        // here. Machine managers carry a flag that Hire sets, and their objects keep the
        // visibility they have.
        if (kind >= 10) character->gameObject().SetActive(true);
        character->Hire();
    }
}

// Raises the saved level by one and returns the record, or null when there is none, in which case
// callers stop without saving. An out-of-range level is reported once and then pulled back by the
// clamp.
ManagerDatas* ManagersManager::Step(ManagerTypes managerType, std::string_view rvType) {
    ManagerDatas* record = GetManagerDatasWithType(managerType);
    if (!record) {
        Engine::Log::Error("Managers: no save record for kind " + std::to_string(static_cast<std::int32_t>(managerType)),
                           name());
        return nullptr;
    }
    if (record->currentLevel < 0 || record->currentLevel > record->maxLevel) {
        if (!loggedLevel_)
            Engine::Log::Warning("Managers: saved level " + std::to_string(record->currentLevel) + " outside 0.." +
                                     std::to_string(record->maxLevel) + "; clamped",
                                 name());
        loggedLevel_ = true;
    }
    // Sent before the level changes, because level 0 is what marks the event as a hire and not an
    // upgrade. An empty type sends nothing.
    if (!rvType.empty()) FireAnalyticsEvent(record->currentLevel, managerType, rvType);
    // With a maximum of 5, level 0 becomes 1 and level 5 stays 5; a saved -3 becomes 0. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    record->currentLevel = std::clamp(record->currentLevel + 1, 0, std::max(record->maxLevel, 0));
    return record;
}

void ManagersManager::AfterStep(ManagerTypes managerType, const ManagerDatas& record) {
    if (SaveDatasManager* save = saveDatasManager.Get()) save->TriggerSaveData();
    // Runs after the level is raised, so the mission checks see the new value. A first hire
    // updates the upgrade missions as well as the hire missions.
    if (record.currentLevel > 0) {
        CheckForManagerUpgradeMissions(managerType);
        CheckForManagerHireMissions(managerType);
    }
    Engine::InvokeOnce(AfterUnlockingManagerFTUE);
}

// Always shows the figure, which is what makes an area manager count as hired. The object is
// activated before Hire runs.
void ManagersManager::UnlockOrUpgradeManger(ManagerTypes managerType, std::string_view rvType) {
    ManagerDatas* record = Step(managerType, rvType);
    if (!record) return;
    if (ManagerCharacter* character = Character(managerType)) {
        character->gameObject().SetActive(true);
        character->Hire();
    }
    AfterStep(managerType, *record);
}

// Same path as the general upgrade, except that the figure is shown only when the call comes from
// the machine unlock tutorial. Otherwise a hidden figure is hired but stays hidden.
void ManagersManager::UnlockOrUpgradeMangerProductionMachine(ManagerTypes managerType, std::string_view rvType,
                                                             bool fromMachineUnlockFTUE) {
    ManagerDatas* record = Step(managerType, rvType);
    if (!record) return;
    if (ManagerCharacter* character = Character(managerType)) {
        character->Hire();
        if (fromMachineUnlockFTUE) character->gameObject().SetActive(true);
    }
    AfterStep(managerType, *record);
}

void ManagersManager::FireAnalyticsEvent(std::int32_t level, ManagerTypes managerType, std::string_view rvType) {
    std::string event(rvType);
    // For type "x", the fries manager at level 0 gives x:hire_manager_fries, and at level 2
    // x:upgrade_manager_fries.
    event += level <= 0 ? ":hire" : ":upgrade";
    event += "_manager_";
    event += AnalyticsName(managerType);
    GameAnalyticsController::NewDesignEvent(world(), event);
}

bool ManagersManager::CheckIfManagerGotHiredWithType(ManagerTypes managerType) {
    const ManagerDatas* record = GetManagerDatasWithType(managerType);
    return record != nullptr && record->currentLevel > 0;
}

bool ManagersManager::CheckIfAllManagersUnlocked() {
    // The length of the character list decides how many kinds must be hired; an empty list means
    // all 14. An entry past the last kind has no record, so the answer is then false.
    const auto count = static_cast<std::int32_t>(managerCharacters.empty() ? ManagerTypesCount : managerCharacters.size());
    for (std::int32_t kind = 0; kind < count; ++kind)
        if (!CheckIfManagerGotHiredWithType(static_cast<ManagerTypes>(kind))) return false;
    return true;
}

bool ManagersManager::CheckIfManagerUnlocked() {
    for (std::int32_t kind = 0; kind < ManagerTypesCount; ++kind)
        if (CheckIfManagerGotHiredWithType(static_cast<ManagerTypes>(kind))) return true;
    return false;
}

bool ManagersManager::IsAutoProductionRunning(std::int32_t managerIndex) const {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    return machines && machines->IsAutoProdcutionRunning(managerIndex);
}

// True only for a machine manager whose figure is on show, who is not hired and whose machine is
// not already running by itself. The manager index doubles as the machine index in that last
// check.
bool ManagersManager::CanShowManagerUiPanel(std::int32_t managerIndex) {
    if (managerIndex < 0 || managerIndex >= ManagerTypesCount) return false;
    const ManagerCharacter* character = Character(static_cast<ManagerTypes>(managerIndex));
    return character && character->IsProductionMachineManager() && !character->isHired &&
           character->gameObject().activeInHierarchy() && !IsAutoProductionRunning(managerIndex);
}

std::vector<std::int32_t> ManagersManager::GetNonActiveManagerIndices() {
    std::vector<std::int32_t> indices;
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(managerCharacters.size()); ++kind)
        if (CanShowManagerUiPanel(kind)) indices.push_back(kind);
    return indices;
}

void ManagersManager::ActivateManagerForAlreadyUnlockedMachine() {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    if (!machines) return;
    // By identity: the running machines need not be the first ones of each row.
    std::vector<std::int32_t> running = machines->GetAviableFoodMachineIndexes();
    for (std::int32_t drink : machines->GetAviableDrinkMachineIndexes()) running.push_back(drink);
    for (std::int32_t type : running)
        if (ManagerCharacter* character = Character(static_cast<ManagerTypes>(type)))
            character->ActivateThisManagerForRV();
}

// Picks the hire or the upgrade list of a kind. Burrito, tacos, coke, coffee and milkshake have no
// lists and give null, which the callers treat as nothing to do.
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
    // Duplicates are not filtered: a mission added twice is listed twice and needs two removals.
    if (MissionList* list = MissionListOf(hire, managerType)) list->emplace_back(&mission);
}

void ManagersManager::RemoveManagerHireMissionWithType(bool hire, ManagerTypes managerType, const IMissions& mission) {
    MissionList* list = MissionListOf(hire, managerType);
    if (list == nullptr) return;
    // Drops the last match, as a list removal does.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->Get() == &mission) {
            // A reverse iterator's base lies one element further on, so stepping once before
            // taking it lands on the match itself. For A, B, A, removing A erases the third entry.
            // The return must follow at once, since the erase invalidates the iterators.
            list->erase(std::next(it).base());
            return;
        }
    }
}

void ManagersManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

void ManagersManager::CheckForManagerUpgradeMissions(ManagerTypes managerType) {
    if (const MissionList* list = MissionListOf(false, managerType)) UpdateMissionProgress(*list);
}

void ManagersManager::CheckForManagerHireMissions(ManagerTypes managerType) {
    if (const MissionList* list = MissionListOf(true, managerType)) UpdateMissionProgress(*list);
    // Hiring the last missing manager can complete the wake-up missions too, so they are checked
    // here. Later upgrades reach this check again.
    if (CheckIfAllManagersUnlocked())
        if (SleepingCharacterManager* sleepers = SleepingCharacterManager::Instance()) sleepers->CheckForWakeUpMissions();
}

// Counts calls for the fries manager while its figure is hidden and unhired, and shows it when the
// count reaches the target. With a target of 3, the third call reveals it; from then on the active
// check above the counter stops further counting.
void ManagersManager::CheckForActivateTempRvManager(ManagerTypes managerType) {
    if (managerType != ManagerTypes::FriesManager) return;
    ManagerCharacter* character = Character(managerType);
    ManagerDatas* record = GetManagerDatasWithType(managerType);
    if (!character || !record || character->gameObject().activeSelf() || character->isHired) return;
    record->currentFoodCountToActivate += 1;
    // Compares for equality, so a saved count already past the target does not reveal the figure.
    if (record->currentFoodCountToActivate == targetFoodCountToActivate) character->ActivateThisManagerForRV();
}

}  // namespace Game
