#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

class CarWaitingQueueSlot;

// Makes the customer cars at the back of the waiting queue on the road and
// moves the queue up.
class CustomerCarSpawner : public Engine::Component {
public:
    static inline CustomerCarSpawner* customerCarSpawner = nullptr;
    static CustomerCarSpawner* Instance() { return customerCarSpawner; }

    // Carries a CustomerCar.
    Engine::Ref<Engine::GameObject> carTemplate;
    Engine::Ref<Engine::GameObject> carSpawnPoint;
    // Front first: entry 0 is nearest the car park, the last is where a car joins.
    std::vector<Engine::Ref<CarWaitingQueueSlot>> carWaitingQueueSlots;
    // The next body template a car takes; per scene, so every world starts at 0.
    std::int32_t currentCarIndex = 0;
    // Cars that reached a parking slot since the scene started.
    std::int32_t carsParked = 0;

    void Awake() override;
    void OnDestroy() override;

    // A car, when the queue's last slot is free.
    void SpawnCar();
    CarWaitingQueueSlot* GetAvailableWaitingSlot() const;
    void RearrangeWaitingQueue();
    // The body index for a new car, advancing and wrapping over `bodies`.
    std::size_t TakeBodyIndex(std::size_t bodies);

private:
    bool incompleteLogged_ = false;
};

}  // namespace Game
