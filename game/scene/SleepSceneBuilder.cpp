/*
 * Sets up the manager that puts kitchen workers to sleep. Build creates the manager's object,
 * copies its limits from the data, makes the HUD button and ties its click to
 * FocusOnASleepingWorker. It then gives the manager two dining packers picked by index and the
 * CharacterSleepManager components found in the world. These lookups see the world as it stands,
 * so a worker created after Build is not in the manager's list.
 */
#include "game/scene/SleepSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/ftue/SleepingWorkerFTUE.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <vector>

namespace Game {
namespace {

// The default maximum of -1 marks a section that was not given, and Build stops on a negative
// value. A maximum of 0 is accepted as a real setting.
struct SleepSection {
    std::int32_t maxSleepingCharacters = -1;
    float sleepingButtonCheckTime = 5.0f;
    SceneWidget button;
    // Dining packers, in table order.
    std::int32_t packerToForceSleep = 0;
    std::int32_t firstPacker = 0;
    ENGINE_FIELDS(SleepSection, maxSleepingCharacters, sleepingButtonCheckTime, button, packerToForceSleep, firstPacker)
};

// Mirrors the nesting in the data, where "sleep" sits inside "kitchen", and names just the part
// needed here.
struct KitchenSleep {
    SleepSection sleep;
    ENGINE_FIELDS(KitchenSleep, sleep)
};

// Walks the tables in order and counts workers across them, passing over empty tables and empty
// worker slots. With two workers at the first table and three at the second, index 3 is the second
// table's second worker. A negative index, one past the last worker or a missing area gives null.
PackagingWorker* DiningPacker(Engine::World& world, std::int32_t index) {
    const PackingAreaDataManager* area = world.FindObjectOfType<PackingAreaDataManager>(true);
    if (!area || index < 0) return nullptr;
    std::int32_t seen = 0;
    for (const auto& table : area->diningPackingTables)
        if (table)
            for (const auto& worker : table->packagingWorkers)
                if (worker && seen++ == index) return worker.Get();
    return nullptr;
}

}  // namespace

void SleepSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    KitchenSleep kitchen;
    if (!file.ReadSection("kitchen", kitchen)) return;
    const SleepSection& data = kitchen.sleep;
    if (data.maxSleepingCharacters < 0) {
        Engine::Log::Error("Scene data: kitchen has no sleep section (no maxSleepingCharacters); nobody falls asleep");
        return;
    }
    Engine::World& world = scene.world();
    Engine::GameObject& object = scene.CreateGameObject("SleepingCharacterManager");
    auto& manager = object.AddComponent<SleepingCharacterManager>();
    manager.maxSleepingCharacters = data.maxSleepingCharacters;
    manager.sleepingButtonCheckTime = data.sleepingButtonCheckTime;
    manager.sleepingWorkerFTUE = object.AddComponent<SleepingWorkerFTUE>();
    manager.cameraTargetMover = world.FindObjectOfType<CameraTargetMover>(true);

    Engine::Button& button = SceneWidgets::Button(hud.transform(), data.button);
    auto& group = button.gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Ref<SleepingCharacterManager> managerRef(manager);
    button.onClick.AddPersistent([managerRef] {
        if (managerRef) managerRef->FocusOnASleepingWorker();
    });
    manager.sleepingButton = group;
    // Called after sleepingButton is assigned, so the manager already has a button to work on.
    manager.ManageSleepingWorkerButton();

    // A packer without a CharacterSleepManager leaves the field null, and the test below reports
    // that the same way as a packer that was not found.
    if (PackagingWorker* packer = DiningPacker(world, data.packerToForceSleep))
        manager.packagingCharacterToForceSleep = packer->GetComponent<CharacterSleepManager>();
    manager.firstPackingWorker = DiningPacker(world, data.firstPacker);
    if (!manager.packagingCharacterToForceSleep || !manager.firstPackingWorker)
        Engine::Log::Warning("Scene data: the sleep section's packers are not in the scene; none is put to sleep");
    for (CharacterSleepManager* worker : world.FindObjectsOfType<CharacterSleepManager>(true))
        manager.allCharacterSleepManagers.emplace_back(*worker);
}

}  // namespace Game
