#include "game/scene/SpawningSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/OnboardingStandIn.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/scene/SceneDataFile.h"

#include <algorithm>
#include <cstdint>

namespace Game {
namespace {

struct SpawnerData {
    float spawnTimeOut = 0.0f;
    ENGINE_FIELDS(SpawnerData, spawnTimeOut)
};

struct SpawningSection {
    SpawnerData spawner;
    ENGINE_FIELDS(SpawningSection, spawner)
};

SaveDatasManager* Save() { return SaveDatasManager::Instance(); }

// The areas the onboarding leaves set up, each through its own manager; an
// area the scene lacks stays unwired, and the stand-in reports it.
void WireOnboarding(Engine::World& world, FTUEManager& ftue) {
    FTUEManager::OnboardingAreas& areas = ftue.onboardingAreas;
    if (SeatsManager* found = world.FindObjectOfType<SeatsManager>(true)) {
        areas.unlockNextSeat = [seats = Engine::Ref<SeatsManager>(*found)] {
            if (seats) seats->UnlockNextSeat();
        };
    }
    if (PackingAreaDataManager* found = world.FindObjectOfType<PackingAreaDataManager>(true)) {
        // The staff row's hire: one more dining packer, within three per table.
        areas.hireDiningPackingWorker = [packing = Engine::Ref<PackingAreaDataManager>(*found)] {
            SaveDatasManager* save = Save();
            if (!packing || save == nullptr) return;
            std::int32_t& hired = save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount;
            const auto most = static_cast<std::int32_t>(packing->diningPackingTables.size()) * PackingAreaDataManager::WorkersPerTable;
            hired = std::clamp(hired + 1, 0, most);
            packing->EnableUnlockedPackingAreas(true);
            packing->CheckForDiningPackagingWorkerHireMissions(hired);
        };
    }
    if (StorageRoomManager* found = world.FindObjectOfType<StorageRoomManager>(true)) {
        areas.spawnSupplyInStart = [storage = Engine::Ref<StorageRoomManager>(*found)] {
            if (storage) storage->SpawnSupplyInStart();
        };
    }
    if (CleanerWorkersManager* found = world.FindObjectOfType<CleanerWorkersManager>(true)) {
        const Engine::Ref<CleanerWorkersManager> cleaners(*found);
        // The staff row's hire: one more cleaner, within the cleaners the scene has.
        areas.hireCleaner = [cleaners] {
            SaveDatasManager* save = Save();
            if (!cleaners || save == nullptr) return;
            std::int32_t& hired = save->allSaveDatas.cleanerWorkerDatas.numberOfCleanersHired;
            hired = std::clamp(hired + 1, 0, static_cast<std::int32_t>(cleaners->cleaners.size()));
            cleaners->CleanerWorkerHired();
        };
        areas.enableHiredCleaners = [cleaners] {
            if (cleaners) cleaners->EnableHiredCleaners();
        };
    }
}

}  // namespace

void SpawningSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    SpawningSection data;
    file.ReadSection("customers", data);
    if (CustomerSpawner* spawner = world.FindObjectOfType<CustomerSpawner>(true)) {
        spawner->spawnTimeOut = data.spawner.spawnTimeOut;
    } else {
        Engine::Log::Error("Spawning: the scene has no customer spawner; no customers come");
    }
    if (FTUEManager* ftue = world.FindObjectOfType<FTUEManager>(true)) {
        WireOnboarding(world, *ftue);
        // Last in the scene, so its registration follows every other one.
        scene.CreateGameObject(OnboardingStandIn::ObjectName).AddComponent<OnboardingStandIn>();
    } else {
        Engine::Log::Error("Spawning: the scene has no tutorial manager; no onboarding");
    }
}

}  // namespace Game
