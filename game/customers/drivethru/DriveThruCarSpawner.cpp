/*
 * Runs a countdown that, on reaching zero, reloads from the saved arrival-rate upgrade and tries
 * to add one car. An attempt that finds the entry slot held is dropped and not made up later. The
 * queue and save managers are looked up again whenever their references are empty, so the order in
 * which they awake doesn't matter.
 */
#include "game/customers/drivethru/DriveThruCarSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/spline/SplineFollower.h"
#include "engine/text/NumberFormat.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/CarsQueueManager.h"

#include <cmath>

namespace Game {

void DriveThruCarSpawner::Awake() {
    if (driveThruCarSpawner == nullptr) driveThruCarSpawner = this;
}

void DriveThruCarSpawner::OnDestroy() {
    if (driveThruCarSpawner == this) driveThruCarSpawner = nullptr;
}

void DriveThruCarSpawner::Start() {
    if (!carsQueueManager) carsQueueManager = CarsQueueManager::Instance();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

void DriveThruCarSpawner::Update() {
    spawnTimeOut -= world().time().deltaTime();
    if (spawnTimeOut > 0.0f) return;
    // Reloaded before the attempt, so a failed one also waits a full interval.
    spawnTimeOut = CurrentInterval();
    SpawnCars();
}

float DriveThruCarSpawner::CurrentInterval() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    float interval = ShortestInterval;
    if (const SaveDatasManager* save = saveDatasManager.Get()) {
        const UpgradeDatas& rate = save->allSaveDatas.driveThruDatas.arrivalRateUpgradeDatas;
        // A base of 10 with a step of 1.5 at level 2 gives 7 s.
        interval = rate.baseValue - rate.toIncreaseValue * static_cast<float>(rate.level);
    }
    // A NaN countdown would pass the test in Update on each frame and an infinite one would never
    // end, so both fall back to the shortest interval.
    if (std::isfinite(interval) && interval > ShortestInterval) {
        warnedShortInterval_ = false;
        return interval;
    }
    // Warns once per run of short intervals; a usable one arms the warning again.
    if (!warnedShortInterval_)
        Engine::Log::Warning("Drive-thru: the arrival interval " + Engine::TextFormat::RoundTrip(interval) +
                                 " s is used as " + Engine::TextFormat::RoundTrip(ShortestInterval) + " s",
                             name());
    warnedShortInterval_ = true;
    return ShortestInterval;
}

// Replaces the running wait with a full new interval instead of shortening what is left.
void DriveThruCarSpawner::ArrivalRateUpgraded() { spawnTimeOut = CurrentInterval(); }

void DriveThruCarSpawner::SpawnCars() {
    if (!carsQueueManager) carsQueueManager = CarsQueueManager::Instance();
    const CarsQueueManager* queue = carsQueueManager.Get();
    if (queue == nullptr || queue->EntrySlotTaken()) return;
    if (!carPrefab) {
        Engine::Log::Error("Drive-thru: no car template", name());
        return;
    }
    const Engine::Transform* at = carSpawnPoint ? carSpawnPoint.Get() : &transform();
    Engine::GameObject& car = world().Instantiate(*carPrefab, at->position(), at->rotation());
    // The walker gets its lane before the car is switched on.
    if (auto* walker = car.GetComponent<Engine::SplineFollower>()) walker->SetPath(driveThruSplinePath.Get());
    car.SetActive(true);
    recentlySpawnedCar = car.GetComponent<CarMover>();
}

}  // namespace Game
