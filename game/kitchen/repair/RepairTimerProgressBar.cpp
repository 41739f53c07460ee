/*
 * Counts the running repair down and reports its end to the manager. OnEnable works out the
 * elapsed time from the saved start, which covers time spent with the game closed; from then on
 * Update adds frame time to the same saved field. Both finish in CheckTimeUp, which hands over the
 * machine's record and hides the bar. While this machine has no running repair, Update shows the
 * error icon instead.
 */
#include "game/kitchen/repair/RepairTimerProgressBar.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/DateTime.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"

#include <algorithm>

namespace Game {

std::string RepairTimerProgressBar::FormatTime(double seconds) {
    // The supply cooldown's countdown reads the same.
    return SuppliesManagementTimerUIElementsContainer::FormatTime(seconds);
}

void RepairTimerProgressBar::LookUpReferences() {
    if (!machineRepairManager) machineRepairManager = MachineRepairManager::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

// Several machines can have a bar but there is one repair record, so the type is compared too;
// otherwise every visible bar would advance the shared elapsed time.
bool RepairTimerProgressBar::OwnRepairRuns() const {
    // Before the manager has resumed the saved repair, the bar waits: the
    // resume shows it again.
    const MachineRepairManager* repair = machineRepairManager.Get();
    if (!repair || !repair->Resumed()) return false;
    const SaveDatasManager* save = saveDatasManager.Get();
    const FoodProductionMachine* machine = foodProductionMachine.Get();
    return save && machine && save->allSaveDatas.mechanicDatas.repairing &&
           save->allSaveDatas.mechanicDatas.foodType == machine->foodMachineType;
}

void RepairTimerProgressBar::OnEnable() {
    LookUpReferences();
    if (!OwnRepairRuns()) return;
    MechanicDatas& mechanic = saveDatasManager->allSaveDatas.mechanicDatas;
    // The upper limit for the catch-up: with a 45 s repair, a start 300 s ago gives 45 and ends
    // the repair at once, while a start 20 s ago leaves 25 s to count.
    const float repairTime = MachineRepairManager::RepairTime(mechanic);
    Engine::DateTime started;
    if (!Engine::TextFormat::TryParseRoundTrip(mechanic.repairStartDateTime, started)) {
        // The start cannot be told: the repair is taken as done.
        Engine::Log::Warning("Repair: the start time \"" + mechanic.repairStartDateTime +
                                 "\" does not read; the repair ends now",
                             name());
        mechanic.elapsedRepairTime = repairTime;
    } else {
        // Between instants, so the offset the start was written with counts.
        const double seconds =
            static_cast<double>(world().clock().Now().ToUniversalTicks() - started.ToUniversalTicks()) /
            static_cast<double>(Engine::TimeSpan::TicksPerSecond);
        // A clock moved back reads as no time at all.
        mechanic.elapsedRepairTime = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(repairTime)));
    }
    CheckTimeUp();
}

void RepairTimerProgressBar::Update() {
    LookUpReferences();
    if (OwnRepairRuns()) {
        MechanicDatas& mechanic = saveDatasManager->allSaveDatas.mechanicDatas;
        if (Engine::Image* fill = fillBar.Get()) fill->gameObject().SetActive(true);
        if (Engine::GameObject* icon = errorIcon.Get()) icon->SetActive(false);
        // Read on every frame, so a change of the speed level during a repair takes effect at
        // once. It is at least 1 s, which makes it fit to divide by.
        const float repairTime = MachineRepairManager::RepairTime(mechanic);
        mechanic.elapsedRepairTime = std::min(mechanic.elapsedRepairTime + world().time().deltaTime(), repairTime);
        // The bar empties as the work goes on: 15 s into a 45 s repair it is about two thirds full
        // and the text counts 30 s.
        if (Engine::Image* fill = fillBar.Get()) fill->SetFillAmount(1.0f - mechanic.elapsedRepairTime / repairTime);
        if (Engine::Text* text = timerText.Get())
            text->SetText(FormatTime(static_cast<double>(repairTime - mechanic.elapsedRepairTime)));
        CheckTimeUp();
        return;
    }
    Engine::GameObject* icon = errorIcon.Get();
    // The icon's own state serves as the marker for the switch, so the fill is hidden once and not
    // on every frame.
    if (icon && !icon->activeSelf()) {
        icon->SetActive(true);
        if (Engine::Image* fill = fillBar.Get()) fill->gameObject().SetActive(false);
    }
}

void RepairTimerProgressBar::CheckTimeUp() {
    // Call this only after OwnRepairRuns has returned true, because the save is used here without
    // a check.
    MechanicDatas& mechanic = saveDatasManager->allSaveDatas.mechanicDatas;
    // Both callers cap the elapsed time at exactly this repair time, so reaching the cap is enough
    // to end the repair.
    if (mechanic.elapsedRepairTime < MachineRepairManager::RepairTime(mechanic)) return;
    MachineRepairManager* repair = machineRepairManager.Get();
    FoodProductionMachine* machine = foodProductionMachine.Get();
    FoodMachineDatasSO* record = machine ? machine->GetThisMachineData() : nullptr;
    if (repair && record) repair->FinishedRepair(*record);
    gameObject().SetActive(false);
}

}  // namespace Game
