#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

// The customer cars' spawner. Until the cars come, a car tick of the walk-in
// spawner brings nobody.
class CustomerCarSpawner : public Engine::Component {
public:
    static inline CustomerCarSpawner* customerCarSpawner = nullptr;
    static CustomerCarSpawner* Instance() { return customerCarSpawner; }

    Engine::Ref<Engine::GameObject> carSpawnPoint;
    int carsRequested = 0;

    void Awake() override;
    void OnDestroy() override;

    void SpawnCar() { ++carsRequested; }
};

}  // namespace Game
