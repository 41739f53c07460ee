#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class DroneQueueSlot;

// The hover queue by the drone table, front slot first.
class DroneQueueManager : public Engine::Component {
public:
    static inline DroneQueueManager* droneQueueManager = nullptr;
    static DroneQueueManager* Instance() { return droneQueueManager; }

    // After a drone leaves, the queue moves up this much later.
    static constexpr float RearrangeDelaySeconds = 1.5f;

    std::vector<Engine::Ref<DroneQueueSlot>> droneQueueSlots;

    void Awake() override;
    void OnDestroy() override;

    // The first slot without a drone; null when every slot is held.
    DroneQueueSlot* GetAvailableQueueSlot() const;
    // Where the slot stands in the queue (0 = front); -1 when not one of ours.
    int IndexOf(const DroneQueueSlot* slot) const;
    // Every drone holding a slot, in slot order, flies up to a free slot
    // ahead of its own, if there is one.
    void RearrangeQueue();
};

}  // namespace Game
