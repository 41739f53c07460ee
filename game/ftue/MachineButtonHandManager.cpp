/*
 * Every two seconds a routine looks for a food machine and a drink machine that wait for their
 * button, and starts a timed hint for the first one found of each kind. The hint waits, shows a
 * hand at the machine's button point and hides it again. Each kind has its own hand and routine
 * handle, so the two hints run independently, and a running handle keeps a second hint of that
 * kind from starting. A tutorial step on screen ends hints in progress, and none starts before the
 * mission tutorial's preference is 1.
 */
#include "game/ftue/MachineButtonHandManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {

void MachineButtonHandManager::Awake() {
    // The last one of the scene points.
    Instance = this;
}

void MachineButtonHandManager::Start() { StartRoutine(CheckForever()); }

void MachineButtonHandManager::OnDestroy() {
    // A later instance may have taken the slot in its Awake, so an older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

// The wait comes first, so nothing is checked at the moment of the start. The loop has no end of
// its own.
Engine::Routine MachineButtonHandManager::CheckForever() {
    for (;;) {
        co_await Engine::Seconds(CheckEvery);
        CheckFoodMachines();
        CheckDrinkMachines();
    }
}

void MachineButtonHandManager::Hide(const Engine::Ref<HandAnimTarget>& hand) {
    if (hand) hand->gameObject().SetActive(false);
}

// Stopping the routine skips the Hide at the end of Hint, so the hand has to be hidden here as
// well.
void MachineButtonHandManager::StopHandOnFoodMachine() {
    Hide(handAnimTargetFood);
    StopRoutine(foodTimerCoroutine);
    foodTimerCoroutine = {};
}

void MachineButtonHandManager::StopHandOnDrinkMachine() {
    Hide(handAnimTargetDrink);
    StopRoutine(drinkTimerCoroutine);
    drinkTimerCoroutine = {};
}

// Indexes count through allMachines, where drinks begin at 7: first 7 and count 2 look at machines
// 7 and 8. Running past the list ends the search, while an empty or locked entry is just skipped.
std::int32_t MachineButtonHandManager::FirstWaiting(std::int32_t first, std::int32_t count) const {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    if (machines == nullptr) return -1;
    for (std::int32_t i = first; i < first + count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= machines->allMachines.size()) break;
        const FoodProductionMachine* machine = machines->allMachines[index].Get();
        // A locked machine is never hinted, whatever the unlocked count says.
        if (machine == nullptr || !machines->CheckMachineUnlockedByIndex(i)) continue;
        if (machine->CanShowHandOnButton()) return i;
    }
    return -1;
}

// The step test comes before the running test; the other way round, a hint already under way would
// stay on screen over the tutorial.
void MachineButtonHandManager::Check(Engine::Ref<HandAnimTarget>& hand, Engine::RoutineHandle& running,
                                     std::int32_t first, std::int32_t count) {
    if (FTUEManager::StepShown()) {
        Hide(hand);
        StopRoutine(running);
        running = {};
        return;
    }
    if (running.IsRunning() || world().prefs().GetInt(FTUEManager::MissionFTUEDone, 0) != 1) return;
    const std::int32_t machine = FirstWaiting(first, count);
    if (machine >= 0) running = StartRoutine(Hint(hand, machine));
}

void MachineButtonHandManager::CheckFoodMachines() {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    const auto count = machines ? static_cast<std::int32_t>(machines->availableFoodProductionMachines.size()) : 0;
    Check(handAnimTargetFood, foodTimerCoroutine, 0, count);
}

void MachineButtonHandManager::CheckDrinkMachines() {
    const FoodProductionManager* machines = FoodProductionManager::Instance();
    const auto count = machines ? static_cast<std::int32_t>(machines->availableDrinkProductionMachines.size()) : 0;
    Check(handAnimTargetDrink, drinkTimerCoroutine, FirstDrinkMachine, count);
}

// The hand is taken by value because the routine outlives the call that starts it. The machine is
// fixed before the wait: found at 2 s, it gets its hand at about 9 s and loses it at about 17 s,
// and the check at about 18 s may begin again.
Engine::Routine MachineButtonHandManager::Hint(Engine::Ref<HandAnimTarget> hand, std::int32_t machine) {
    co_await Engine::Seconds(ShowAfter);
    const auto index = static_cast<std::size_t>(machine);
    Engine::Transform* point = index < machineButtonPoints.size() ? machineButtonPoints[index].Get() : nullptr;
    if (hand && point != nullptr) ShowHandTapInWorld(*hand, *point, false, {});
    co_await Engine::Seconds(ShowFor);
    Hide(hand);
}

void MachineButtonHandManager::ShowHandTapInWorld(HandAnimTarget& handAnimTarget, Engine::Transform& target,
                                                  bool flipped, Engine::Vector2 offset) {
    handAnimTarget.ShowTapInWorld(target, flipped, offset);
}

}  // namespace Game
