#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplinePath.h"

namespace Game {

class CarMover;
class CarsQueueManager;
class SaveDatasManager;

// Brings a car onto the drive-thru lane on the arrival-rate timer while the
// drive-thru area is open (its object is active only then).
class DriveThruCarSpawner : public Engine::Component {
public:
    // Shorter intervals are used as this, so a bad upgrade table cannot flood the lane.
    static constexpr float ShortestInterval = 0.5f;

    static inline DriveThruCarSpawner* driveThruCarSpawner = nullptr;
    static DriveThruCarSpawner* Instance() { return driveThruCarSpawner; }

    // Carries a CarMover and a lane walker.
    Engine::Ref<Engine::GameObject> carPrefab;
    Engine::Ref<Engine::SplinePath> driveThruSplinePath;
    Engine::Ref<Engine::Transform> carSpawnPoint;
    // Countdown to the next attempt; the scene's value is the first wait.
    float spawnTimeOut = 0.0f;
    Engine::Ref<CarsQueueManager> carsQueueManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    // The newest car; the drive-thru tutorial follows it.
    Engine::Ref<CarMover> recentlySpawnedCar;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the drive-thru row right after the arrival rate went up.
    void ArrivalRateUpgraded();
    // One attempt: lost while the lane's entry slot holds a car.
    void SpawnCars();
    // base - inc x level of the arrival-rate upgrade, at least ShortestInterval.
    float CurrentInterval();

private:
    bool warnedShortInterval_ = false;
};

}  // namespace Game
