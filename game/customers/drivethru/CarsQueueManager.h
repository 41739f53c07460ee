#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class CarQueueSlot;

// The drive-thru lane's stopping points, window first.
class CarsQueueManager : public Engine::Component {
public:
    // The slot the spawner watches: a car there means the lane is full.
    static constexpr std::size_t EntrySlotIndex = 5;

    static inline CarsQueueManager* carsQueueManager = nullptr;
    static CarsQueueManager* Instance() { return carsQueueManager; }

    std::vector<Engine::Ref<CarQueueSlot>> carQueueSlots;

    void Awake() override;
    void OnDestroy() override;

    // The first free slot in list order; null when all are held.
    CarQueueSlot* GetAvailableQueueSlot() const;
    // Every waiting car, front first, takes the first free slot again.
    void RearrangeQueue();
    // Whether the entry slot (or the last one on a shorter lane) holds a car.
    bool EntrySlotTaken() const;
};

}  // namespace Game
