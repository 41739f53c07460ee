/*
 * Resolves a food type to its machine, saved record and item list, and carries out commands on the
 * machines through those look-ups. Start restores the purchased machines unless onboarding runs;
 * later unlocks and upgrades go through Machine(), change the machine, then play the confetti.
 * Food types double as array indexes throughout: 0 to 6 are foods and 7 to 9 are drinks. An
 * unknown type or an absent machine ends in null, zero, false or a logged message, so callers need
 * not check beforehand.
 */
#include "game/kitchen/FoodProductionManager.h"

#include "engine/core/Hooks.h"
#include "engine/log/Log.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/FoodMachineRecords.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"
#include "game/kitchen/Food.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/IMachineUnlockSign.h"

#include <algorithm>
#include <array>
#include <string>

namespace Game {
namespace {

// Indexed by food type, so the order has to follow the enum values: entry 2 is the chicken machine
// and entry 7 the coke one. A new food type needs its entry here, or its slot holds a null
// pointer.
constexpr std::array<const char*, FoodTypeCount> UnlockEvents = {
    "unlock_burgermac", "unlock_friesmac", "unlock_chickenmac", "unlock_donutmac", "unlock_pizzamac",
    "unlock_burritomac", "unlock_tacosmac", "unlock_cokemac", "unlock_coffeemac", "unlock_milkmac"};

// Guards the casts to an unsigned index: a negative type would otherwise turn into a huge one.
bool InTable(FoodType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < FoodTypeCount;
}

// Separates the foods from the drinks, types 7 to 9, which the item counts and the supply refill
// leave out.
bool IsFood(FoodType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= 6;
}

}  // namespace

// The first manager to wake keeps the static pointer; a later one does not replace it.
void FoodProductionManager::Awake() {
    if (!foodProductionManager) foodProductionManager = this;
}

// Only the registered instance clears the pointer, so destroying a duplicate leaves the real one
// reachable.
void FoodProductionManager::OnDestroy() {
    if (foodProductionManager == this) foodProductionManager = nullptr;
}

// References already set are kept and only empty ones are looked up. During onboarding the saved
// machines stay as the scene has them.
void FoodProductionManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!objectPooling) objectPooling = ObjectPooling::Instance;
    if (!allFoodModelChangerInSceneAccordingToItsLevel)
        allFoodModelChangerInSceneAccordingToItsLevel = AllFoodModelChangerInSceneAccordingToItsLevel::Instance();
    if (!OnboardingRuns()) EnablePurchasedMachines();
}

// Looks the save manager up again when the handle is empty, which covers calls made before Start
// or after the earlier one was destroyed.
SaveDatasManager* FoodProductionManager::Save() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

// --- look-ups ------------------------------------------------------------------

FoodProductionManager::FoodList_t* FoodProductionManager::FoodList(FoodType type) {
    // Reuses the const overload so the switch exists once; dropping const is well defined because
    // this object is itself non-const.
    return const_cast<FoodList_t*>(static_cast<const FoodProductionManager*>(this)->FoodList(type));
}

// Two list names differ from their types: Chicken maps to sodas and Soda to cokes. Picking a list
// by its name would mix up the items.
const FoodProductionManager::FoodList_t* FoodProductionManager::FoodList(FoodType type) const {
    switch (type) {
        case FoodType::Burger: return &burgers;
        case FoodType::Fries: return &fries;
        case FoodType::Chicken: return &sodas;
        case FoodType::Donut: return &donuts;
        case FoodType::Pizza: return &pizzas;
        case FoodType::Burrito: return &burritos;
        case FoodType::Tacos: return &tacoss;
        case FoodType::Soda: return &cokes;
        case FoodType::Coffee: return &coffees;
        case FoodType::Milkshake: return &milkshkes;
    }
    return nullptr;
}

FoodProductionMachine* FoodProductionManager::Machine(FoodType type) const {
    const auto index = static_cast<std::size_t>(type);
    // The second bound matters because the scene may fill allMachines with fewer entries than
    // there are food types; an empty handle also gives null.
    return InTable(type) && index < allMachines.size() ? allMachines[index].Get() : nullptr;
}

FoodMachineDatasSO* FoodProductionManager::GetFoodMachineData(FoodType foodType) const {
    // As a const method it cannot store the handle the way Save() does, so it falls back to the
    // instance on each call.
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save || !InTable(foodType)) return nullptr;
    return MachineRecordOf(save->allSaveDatas.foodMachineDatas, foodType);
}

std::int32_t FoodProductionManager::GetCurrentFoodLevelWithFoodType(FoodType foodType) const {
    const FoodMachineDatasSO* record = GetFoodMachineData(foodType);
    // Zero also stands for a missing record, so callers cannot tell that case from a machine at
    // its first level.
    return record ? record->machineLevel : 0;
}

std::int32_t FoodProductionManager::GetTotalFoodItemCountsWithType(FoodType type) const {
    // Drinks count as zero. The test also guarantees that FoodList returns a list, so the
    // dereference below needs no null check.
    if (!IsFood(type)) return 0;
    const FoodList_t* list = FoodList(type);
    return static_cast<std::int32_t>(
        std::count_if(list->begin(), list->end(), [](const Engine::Ref<Food>& food) { return food.Get(); }));
}

std::int32_t FoodProductionManager::GetFoodItemsCountInArea(FoodType foodType, std::int32_t areaIndex) const {
    if (!IsFood(foodType)) return 0;
    std::int32_t count = 0;
    for (const auto& item : *FoodList(foodType))
        if (const Food* food = item.Get(); food && food->foodInWhichAreaIndex == areaIndex) ++count;
    return count;
}

// Types not asked for stay at NoMachineLoad. A burger machine requiring 3 items with 2 live
// burgers gives 5; a drink gives its demand alone, as its item count is zero. A listed type
// without a machine still gets its item count.
MachineLoadTable FoodProductionManager::GetCurrentOrdersCountOnMachines(const std::vector<FoodType>& foodTypes) const {
    MachineLoadTable loads;
    loads.fill(NoMachineLoad);
    for (FoodType type : foodTypes) {
        const auto index = static_cast<std::int32_t>(type);
        if (index < 0 || index >= FoodTypeCount) continue;
        // A slot that has left NoMachineLoad was filled by an earlier entry, so the marker doubles
        // as the check for repeats.
        if (loads[static_cast<std::size_t>(index)] != NoMachineLoad) {
            Engine::Log::Warning("Machine loads: food type " + std::to_string(index) + " listed twice; counted once");
            continue;
        }
        const FoodProductionMachine* machine = Machine(type);
        const std::int32_t demand = machine ? machine->GetRequiredItemsCount() : 0;
        loads[static_cast<std::size_t>(index)] = demand + GetTotalFoodItemCountsWithType(type);
    }
    return loads;
}

Engine::Transform* FoodProductionManager::GetMechanicRepairPos(FoodType foodType) const {
    const FoodProductionMachine* machine = Machine(foodType);
    return machine ? machine->mechanicRepairPos.Get() : nullptr;
}

// Reads the scene state, not the saved unlock list: a purchased machine that has not been
// activated, or whose parent is inactive, counts as locked.
bool FoodProductionManager::CheckMachineUnlockedByIndex(std::int32_t foodIndex) const {
    const FoodProductionMachine* machine = Machine(static_cast<FoodType>(foodIndex));
    return machine && machine->gameObject().activeInHierarchy();
}

// Returns a fresh list of plain numbers in the order of the source, so the caller may change it
// without touching the registry.
std::vector<std::int32_t> FoodProductionManager::GetAviableFoodMachineIndexes() const {
    std::vector<std::int32_t> copy;
    for (FoodType type : availableFoodProductionMachines) copy.push_back(static_cast<std::int32_t>(type));
    return copy;
}

std::vector<std::int32_t> FoodProductionManager::GetAviableDrinkMachineIndexes() const {
    std::vector<std::int32_t> copy;
    for (FoodType type : availableDrinkProductionMachines) copy.push_back(static_cast<std::int32_t>(type));
    return copy;
}

bool FoodProductionManager::IsAutoProdcutionRunning(std::int32_t index) const {
    const FoodProductionMachine* machine = Machine(static_cast<FoodType>(index));
    const FoodProductionMachineButton* button = machine ? machine->foodProductionMachineButton.Get() : nullptr;
    return button && button->autoProductionTemporary;
}

// --- commands ------------------------------------------------------------------

void FoodProductionManager::UnlockFoodProductionMachine(FoodType foodType, bool IsFromStartFTUE) {
    // Unlocking activates the machine, records it in the save, then runs the mission check and
    // sends the event. A missing machine stops it before anything is changed.
    FoodProductionMachine* machine = Machine(foodType);
    if (!machine) {
        Engine::Log::Error("Unlock: no machine for food type " + std::to_string(static_cast<std::int32_t>(foodType)));
        return;
    }
    machine->gameObject().SetActive(true);
    if (IsFromStartFTUE) machine->BuildThisMachine();
    PlayConfettiAt(*machine);
    if (SaveDatasManager* save = Save()) {
        auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
        const auto index = static_cast<std::int32_t>(foodType);
        // Each index is stored once, because EnablePurchasedMachines logs a warning for a repeated
        // one.
        if (std::find(unlocked.begin(), unlocked.end(), index) == unlocked.end()) unlocked.push_back(index);
        save->TriggerSaveData();
    }
    machine->CheckForMachineUnlockMissions();
    // Needs no range check: Machine() returned non-null, which already proves the type lies within
    // the table.
    SendDesignEvent(UnlockEvents[static_cast<std::size_t>(foodType)]);
}

// Expects the saved record to be raised already, as the research row does; this method neither
// changes the record nor saves.
void FoodProductionManager::UpgradeFoodProductionMachine(FoodType foodType) {
    FoodProductionMachine* machine = Machine(foodType);
    if (!machine) {
        Engine::Log::Error("Research: no machine for food type " + std::to_string(static_cast<std::int32_t>(foodType)));
        return;
    }
    machine->MachineResearched();
    PlayConfettiAt(*machine);
    // The level is read from the machine after MachineResearched has run, so that call has to stay
    // first.
    if (AllFoodModelChangerInSceneAccordingToItsLevel* all = allFoodModelChangerInSceneAccordingToItsLevel.Get())
        all->ChangeAllFoodModels(foodType, machine->machineLevel);
    Engine::InvokeOnce(AfterResearchingMachineFTUE);
}

// Replays the saved unlocks by activation alone, without confetti, missions or events. With ten
// types, a saved list of 0, 0, 12 activates machine 0 once and logs a warning for each of the
// other two.
void FoodProductionManager::EnablePurchasedMachines() {
    SaveDatasManager* save = Save();
    if (!save) return;
    std::vector<std::int32_t> seen;
    for (std::int32_t index : save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices) {
        if (index < 0 || index >= FoodTypeCount) {
            Engine::Log::Warning("Saved unlocked machine " + std::to_string(index) + " is not a machine; skipped");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), index) != seen.end()) {
            Engine::Log::Warning("Saved unlocked machine " + std::to_string(index) + " is listed twice; skipped");
            continue;
        }
        seen.push_back(index);
        if (FoodProductionMachine* machine = Machine(static_cast<FoodType>(index)))
            machine->gameObject().SetActive(true);
    }
}

void FoodProductionManager::UpdateNextMachineUnlockUi() {
    // The first machine of each row that does not run yet shows its food.
    auto revealFirstInactive = [this](std::int32_t from, std::int32_t to) {
        for (std::int32_t type = from; type <= to; ++type) {
            FoodProductionMachine* machine = Machine(static_cast<FoodType>(type));
            // A type without a machine is passed over like a running one, so the search moves on
            // to the next type.
            if (!machine || machine->gameObject().activeInHierarchy()) continue;
            if (Engine::GameObject* unlock = machine->buyButtonOfThisMachine.Get())
                if (auto* sign = unlock->GetComponent<IMachineUnlockSign>()) sign->RevealFoodIcon();
            // Stops at the first inactive machine even if it has no sign to reveal, so each call
            // reveals at most one per row.
            return;
        }
    };
    // Foods and drinks are searched apart, so each group can show its own next machine. With 0 and
    // 1 running, the first search settles on 2.
    revealFirstInactive(0, 6);
    revealFirstInactive(7, 9);
}

void FoodProductionManager::ActivateAutoProduction(std::int32_t index, bool state) {
    FoodProductionMachine* machine = Machine(static_cast<FoodType>(index));
    if (FoodProductionMachineButton* button = machine ? machine->foodProductionMachineButton.Get() : nullptr)
        button->autoProductionTemporary = state;
}

void FoodProductionManager::EnableRepairTimerUIOnMachine(FoodType foodType) {
    // Invoked before the look-up, so listeners hear of it even when the type has no machine.
    FoodProductionMachine::OnMachineReapired.Invoke(static_cast<std::int32_t>(foodType));
    FoodProductionMachine* machine = Machine(foodType);
    if (Engine::GameObject* bar = machine ? machine->repairTimerProgressBar.Get() : nullptr) {
        // Switching off and on again makes a bar that is already showing go through a fresh
        // enable.
        bar->SetActive(false);
        bar->SetActive(true);
    }
}

void FoodProductionManager::DisableRepairTimerUIOnMachine(FoodType foodType) {
    FoodProductionMachine* machine = Machine(foodType);
    if (Engine::GameObject* bar = machine ? machine->repairTimerProgressBar.Get() : nullptr) bar->SetActive(false);
}

void FoodProductionManager::MachineRepaired(FoodType foodType) {
    if (FoodProductionMachine* machine = Machine(foodType)) machine->ThisMachineRepaired();
}

// Disables the audio sources themselves; nothing in this class enables them again.
void FoodProductionManager::DisableAllMachinesSounds() {
    for (const auto& entry : allMachines)
        if (FoodProductionMachine* machine = entry.Get())
            if (Engine::AudioSource* sound = machine->machineProductionSound.Get()) sound->SetEnabled(false);
}

void FoodProductionManager::UpdateAllMachinesOrderUI() {
    for (const auto& entry : allMachines)
        if (FoodProductionMachine* machine = entry.Get()) machine->UpdateOrdersUI();
}

// Foods that ran out get one unit, so stocks of 0 and -1 become 1 while 5 stays. Drinks are left
// alone, and no save is triggered here.
void FoodProductionManager::UnlimitedSuppliesActivated() {
    SaveDatasManager* save = Save();
    if (!save) return;
    for (FoodSupplies& supplies : save->allSaveDatas.allFoodSupplies)
        if (IsFood(supplies.foodType) && supplies.currentStockLeftCount <= 0) supplies.currentStockLeftCount = 1;
}

// Reads the activation state at the time of the call, so it has to run after the machines it
// should reflect have been switched on.
void FoodProductionManager::EnableBuyOptionOnNotActiveMachines() {
    for (const auto& entry : allMachines)
        if (FoodProductionMachine* machine = entry.Get())
            if (Engine::GameObject* unlock = machine->buyButtonOfThisMachine.Get())
                unlock->SetActive(!machine->gameObject().activeInHierarchy());
}

// --- the tutorial, the pools and the analytics ---------------------------------

bool FoodProductionManager::OnboardingRuns() const { return FTUEManager::InFTUE(); }

void FoodProductionManager::PlayConfettiAt(FoodProductionMachine& machine) {
    if (!objectPooling) objectPooling = ObjectPooling::Instance;
    ObjectPooling* pools = objectPooling.Get();
    if (!pools) return;
    // Only x and z come from the machine; the height is fixed. A machine at (3, 0.5, 7) gets its
    // confetti at (3, 2, 7).
    const Engine::Vector3 at = machine.transform().position();
    Engine::GameObject* confetti =
        pools->SpawnFromPool(ConfettiPoolTag, {at.x, ConfettiHeight, at.z}, Engine::Quaternion::identity());
    if (!confetti) return;
    if (auto* burst = confetti->GetComponentInChildren<Engine::ParticleSystem>(true)) burst->Play();
}

void FoodProductionManager::SendDesignEvent(const char* eventName) {
    GameAnalyticsController::NewDesignEvent(world(), eventName);
}

}  // namespace Game
