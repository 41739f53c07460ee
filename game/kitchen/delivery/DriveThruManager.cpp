/*
 * Carries one drive-thru order from the player's decision to the packers and the car.
 * OrderAccepted splits the waiting copy into separate orders and then refreshes the displays,
 * while OrderRejected drops it and sends the car off. Delivered items are passed straight to the
 * car. Order state is changed before the panel is updated, so the panel reads the new state.
 */
#include "game/kitchen/delivery/DriveThruManager.h"

#include "engine/log/Log.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/missions/MissionProgress.h"

namespace Game {

void DriveThruManager::Awake() {
    if (driveThruManager == nullptr) driveThruManager = this;
}

void DriveThruManager::OnDestroy() {
    if (driveThruManager == this) driveThruManager = nullptr;
}

void DriveThruManager::Start() {
    if (!driveThruOrderUIManger) driveThruOrderUIManger = DriveThruOrderUIManger::Instance();
    if (!upgradeEffect)
        if (const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) upgradeEffect = globals->upgradeEffect;
}

// Needs both a waiting copy and a car. A second call for the same order finds the waiting copy
// gone, logs and changes nothing.
void DriveThruManager::OrderAccepted() {
    if (!currentWaitingOrderCopy || !currentCarInDriveThru) {
        Engine::Log::Warning("Drive-thru: no order waits to be accepted", name());
        return;
    }
    SetCurrentOrderCopy(std::move(currentWaitingOrderCopy));
    // Moving from an optional leaves it engaged, so without this reset the order would still count
    // as waiting.
    currentWaitingOrderCopy.reset();
    // Both copies are taken from the packing copy, so it must be set first. Counting the accepted
    // order down from 3 to 2 leaves the other two at 3.
    acceptedOrder = std::make_shared<Order>(*currentOrderCopy());
    staticAcceptedOrder = *currentOrderCopy();
    if (!driveThruOrderUIManger) driveThruOrderUIManger = DriveThruOrderUIManger::Instance();
    DriveThruOrderUIManger* panel = driveThruOrderUIManger.Get();
    if (panel)
        if (CustomerOrderUIManager* bubble = panel->customerOrderUIManager.Get()) bubble->ShowOrderUI(acceptedOrder.get());
    if (panel) panel->UpdateUIs();
    if (FoodProductionManager* production = FoodProductionManager::Instance()) production->UpdateAllMachinesOrderUI();
    // The list shares this object with acceptedOrder, so the car's countdown shows up in the
    // demand as well.
    if (OrdersManger* orders = OrdersManger::Instance()) orders->driveThruOrders.push_back(acceptedOrder);
}

// Drops the waiting and packing copies, then lets the car leave. The car reference is cleared only
// after MoveOut, which is called through it.
void DriveThruManager::OrderRejected() {
    currentWaitingOrderCopy.reset();
    SetCurrentOrderCopy(std::nullopt);
    if (CarMover* car = currentCarInDriveThru.Get()) car->MoveOut();
    currentCarInDriveThru = {};
    if (!driveThruOrderUIManger) driveThruOrderUIManger = DriveThruOrderUIManger::Instance();
    if (DriveThruOrderUIManger* panel = driveThruOrderUIManger.Get()) panel->UpdateUIs();
}

// With no car at the window the item is left untouched.
void DriveThruManager::ReceiveFoodDelivery(Engine::GameObject& food) {
    if (CarMover* car = currentCarInDriveThru.Get()) car->ReceivedFood(food);
}

void DriveThruManager::UpdateMissionProgress(const std::vector<Engine::Ref<IMissions>>& missions) {
    PushMissionProgress(missions);
}

void DriveThruManager::CheckForArrivalRateUpgradeMissions() {
    UpdateMissionProgress(arrivalRateUpgradeMissions);
    PlayUpgradeEffect();
}

void DriveThruManager::CheckForEarningUpgradeMissions() {
    UpdateMissionProgress(earningUpgradeMissions);
    PlayUpgradeEffect();
}

// The effect may be the shared one from the globals, so it is moved to this place before each
// play. Position and rotation are copied in world space, the scale as a local value. If either
// reference is missing, nothing plays.
void DriveThruManager::PlayUpgradeEffect() {
    Engine::ParticleSystem* effect = upgradeEffect.Get();
    const Engine::Transform* at = effectTransform.Get();
    if (effect == nullptr || at == nullptr) return;
    Engine::Transform& moved = effect->transform();
    moved.SetPosition(at->position());
    moved.SetRotation(at->rotation());
    moved.SetLocalScale(at->localScale());
    effect->Play();
}

}  // namespace Game
