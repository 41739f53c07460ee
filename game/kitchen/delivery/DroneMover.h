#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/save/Order.h"

#include <memory>

namespace Engine {
class Animator;
class AudioSource;
class Renderer;
}  // namespace Engine

namespace Game {

class CameraFocusPoint;
class DroneDeliveryManager;
class DroneDeliveryOrderUIManager;
class DroneQueueManager;
class DroneQueueSlot;
class SaveDatasManager;

// One delivery drone: hovers in the queue by the drone table, takes the
// accepted order in the front slot, counts it down as the packed items land
// on the pile, grabs the pile, flies it off and comes back after the
// delivery time.
class DroneMover : public Engine::Component {
public:
    static constexpr float SlotFlightSeconds = 3.0f;
    static constexpr float PickUpSeconds = 0.5f;
    static constexpr float SetOffDelaySeconds = 1.0f;
    static constexpr float DeliveryFlightSeconds = 5.0f;
    static constexpr float ReturnFlightSeconds = 5.0f;
    // The return flight starts this long before the delivery time is up.
    static constexpr float ReturnLeadSeconds = 10.0f;
    static constexpr float MaxElapsedTime = 50000.0f;
    static constexpr const char* GrabTrigger = "Grab";
    static constexpr const char* BodyColorProperty = "_Color";

    // The drone's copy of the accepted order; the same object is in the
    // drone demand list, so every item counts the demand down.
    std::shared_ptr<Order> thisCustomersFoodOrder;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;
    Engine::Ref<DroneQueueManager> droneQueueManager;
    Engine::Ref<Engine::GameObject> pickedUpStackOfFood;
    Engine::Ref<DroneQueueSlot> droneQueueSlot;
    // The body; its second material carries the colour.
    Engine::Ref<Engine::Renderer> droneBodyMeshRenderer;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<CameraFocusPoint> cameraFocusPoint;
    bool busyInDelivery = false;
    // Raised after every item received.
    Engine::Event<> UpdateOrderUI;
    Engine::Ref<DroneDeliveryOrderUIManager> droneDeliveryOrderUIManager;
    Engine::Ref<Engine::AudioSource> droneHoverSound;
    // Seconds until the drone is back; counts down to 0.
    float elapsedTime = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Takes the first free slot ahead of its own (any, while it holds none):
    // placed there at once or flying there.
    void GetAndMoveToSlot(bool startFromSlot);
    // The accepted order, if any and no drone holds it yet, becomes this
    // drone's; the panel rebuilds its cards.
    void CheckIfFoodOrderPlaced();
    // One item has landed on the pile: it leaves production's list and its
    // order line loses one; a line at 0 goes; the last one sends the drone
    // for the pile.
    void ReceivedFood(Engine::GameObject& food);
    void CustomerFullyServed();
    // Ends the trip at once (a paid skip).
    void FinishDelivery();
    void PickUpFood();
    void FlyAwayAndDeliverFood();
    void ComeBackToQueue();
    void RewardMoney();
    void ChangeColor();

    // Items received since the drone started.
    int receivedCount() const { return receivedCount_; }
    // The delivery time at the speed level now: base - increase x level;
    // at most 0 reads as 1 s.
    float DeliveryTime();

private:
    DroneDeliveryManager* Manager();
    DroneQueueManager* Queue();
    DroneDeliveryOrderUIManager* Panel();
    SaveDatasManager* Save();
    // Entered the front slot: the drone becomes the current one.
    void ArrivedInFrontSlot();
    bool AnyDroneHoldsAnOrder();
    void FreeSlot();
    void RefreshPanel();

    int receivedCount_ = 0;
};

}  // namespace Game
