/*
 * Wraps a KitchenWorld for the repair tests and gives them short access to the mechanic, his
 * record and the timer bars. A test first edits k.state, directly or with SaveRepair, and then
 * calls Launch or LaunchWithRunners once. Only then are repair and mechanic set, and missions only
 * by Launch. After the launch the live records are reached through k.save and not through k.state.
 */
#pragma once
// The real restaurant with its mechanic, set up for repairs: the burger
// machine unlocked and, unless a test says otherwise, working.
#include "engine/core/GameObject.h"
#include "engine/text/DateTimeFormat.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/runners/ProductionWorkerMover.h"
#include "game/kitchen/repair/MechanicMover.h"
#include "game/kitchen/repair/RepairTimerProgressBar.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "game/core/FoodMachineRecords.h"
#include "tests/support/CountingMission.h"

#include <algorithm>

namespace Game::Testing {

struct RepairWorld {
    RepairWorld() {
        // The flags are set at construction, so they are in place before any launch reads them.
        k.SetFlag("MissionFTUEDone");
        k.SetFlag("SuppliesFTUEFinished");
        k.SetFlag("SleepingWorkerFTUE");
    }
    // A repair of `type` started `secondsAgo` before launch.
    void SaveRepair(FoodType type, double secondsAgo) {
        MechanicDatas& mechanic = k.state.mechanicDatas;
        mechanic.repairing = true;
        mechanic.foodType = type;
        // Counted back from the world's own clock, so the elapsed time at launch does not depend
        // on the real time.
        mechanic.repairStartDateTime = Engine::TextFormat::FormatRoundTrip(
            k.world->clock().Now() - Engine::TimeSpan::FromSeconds(secondsAgo));
        // The lookup result is used without a check, so the type must be one that has a machine
        // record.
        FoodMachineDatasSO& record = *MachineRecordOf(k.state.foodMachineDatas, type);
        record.machineUnlocked = true;
        record.reliabilityUpgradeDatas.currentValue = 0.0;
        auto& unlocked = k.state.foodMachineDatas.unlockedMachinesIndices;
        // The list must not name a machine twice, and the burger machine is unlocked from the
        // outset.
        if (std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(type)) == unlocked.end())
            unlocked.push_back(static_cast<std::int32_t>(type));
    }
    void Launch() {
        k.Launch();
        repair = MachineRepairManager::Instance();
        // A failed ASSERT leaves only this function. The test goes on, with the pointers not yet
        // set still null.
        ASSERT_NE(repair, nullptr);
        mechanic = repair->mechanicMover.Get();
        ASSERT_NE(mechanic, nullptr);
        // The counter joins after the restaurant has started, so it would miss a repair that ended
        // inside k.Launch.
        missions = &k.world->CreateGameObject("Missions").AddComponent<TestSupport::CountingMission>();
        repair->repairMachineMissions.emplace_back(static_cast<IMissions*>(missions));
    }
    // The same with the food runners at work (the machine tests hold them off).
    void LaunchWithRunners() {
        // Loading and starting are separate here because the runners have to be attached to their
        // machines between the two.
        k.Load();
        for (ProductionWorkerMover* runner : k.world->FindObjectsOfType<ProductionWorkerMover>(true))
            if (FoodProductionMachine* machine = runner->foodProductionMachine.Get())
                machine->productionWorkerMoverOfThisMachine = runner->gameObject();
        k.Start();
        repair = MachineRepairManager::Instance();
        mechanic = repair ? repair->mechanicMover.Get() : nullptr;
    }
    MechanicDatas& Mechanic() const { return k.save->mechanicDatas; }
    RepairTimerProgressBar& Bar(FoodType type) const {
        return *k.Machine(type).repairTimerProgressBar->GetComponent<RepairTimerProgressBar>();
    }
    Engine::Vector3 MechanicAt() const { return mechanic->transform().position(); }
    float DistanceTo(const Engine::Transform* target) const {
        return Engine::Vector3::Distance(MechanicAt(), target->position());
    }

    KitchenWorld k;
    // Null until a launch. All three point to objects that live in the world of k and must not be
    // used after that world is gone.
    MachineRepairManager* repair = nullptr;
    MechanicMover* mechanic = nullptr;
    TestSupport::CountingMission* missions = nullptr;
};

}  // namespace Game::Testing
