/*
 * Drives a car through its whole visit: a tween moves it from slot to slot in the waiting queue,
 * then a spline follower takes it into a parking slot and later out again. Both spline trips end
 * in CompletePath, which tells them apart by whether the car still holds a parking slot. On
 * parking it pays the fee and sets how many passengers must return; boarding customers are counted
 * back in, and the last one sends the car off. Whenever a car frees a waiting or parking slot for
 * good, it asks the spawner to rearrange the queue, which keeps the cars behind it moving.
 */
#include "game/customers/CustomerCar.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/EconomyManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/CarModel.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/CustomerSpawner.h"
#include "game/customers/OneShotAction.h"
#include "game/customers/ParkingManager.h"
#include "game/customers/ParkingSlot.h"
#include "game/customers/drivethru/CarWaitingQueueSlot.h"

namespace Game {

void CustomerCar::Start() {
    if (!splineFollower) splineFollower = GetComponent<Engine::SplineFollower>();
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        // The handler holds a reference and tests it before use, so the event can fire without
        // relying on a raw pointer to the car.
        Engine::Ref<CustomerCar> self(*this);
        follower->onEndReached.AddPersistent([self] {
            if (self) self->CompletePath();
        });
    }
    // Following stays off while the car queues, since a tween moves the body there and the
    // follower would move it as well.
    SetFollowing(false);
    if (!carPrefabs.empty()) {
        CustomerCarSpawner* spawner = CustomerCarSpawner::Instance();
        // The spawner hands out bodies in turn; without one, the first body is used.
        const std::size_t index = spawner != nullptr ? spawner->TakeBodyIndex(carPrefabs.size()) : 0;
        if (const Engine::GameObject* body = carPrefabs[index].Get()) {
            Engine::GameObject& made = world().Instantiate(*body, &transform());
            made.transform().SetLocalPosition(Engine::Vector3::zero());
            made.transform().SetLocalRotation(Engine::Quaternion::identity());
            made.SetActive(true);
            carModel = made.GetComponent<CarModel>();
        }
    }
    // Must come after the body is made: the drive to the slot turns the wheels on through
    // carModel, which is empty until then.
    GetAndMoveToSlot();
}

void CustomerCar::SetFollowing(bool follow) {
    if (Engine::SplineFollower* follower = splineFollower.Get()) follower->SetEnabled(follow);
}

void CustomerCar::EnableWheels(bool enable) {
    if (CarModel* model = carModel.Get()) model->EnableWheels(enable);
}

void CustomerCar::ReleaseWaitingSlot() {
    // The slot is cleared only if it still names this car, so a slot that has passed to another
    // car is not emptied by mistake.
    if (CarWaitingQueueSlot* held = carWaitingQueueSlot.Get())
        if (held->carInThisSlot.Get() == &gameObject()) held->carInThisSlot = {};
    carWaitingQueueSlot = {};
}

// Moves the car to the foremost free slot. With slot 0 taken and slot 1 free, a car in slot 2
// moves to slot 1; with both taken it gets slot 2 back and stays in place.
void CustomerCar::GetAndMoveToSlot() {
    CustomerCarSpawner* spawner = CustomerCarSpawner::Instance();
    if (spawner == nullptr) return;
    ReleaseWaitingSlot();
    // The slot just released is free again, so a car that held one always finds one.
    CarWaitingQueueSlot* next = spawner->GetAvailableWaitingSlot();
    if (next == nullptr) return;
    next->carInThisSlot = gameObject();
    carWaitingQueueSlot = *next;
    isCarMoving = true;
    Engine::Transform& body = transform();
    // The car can be sent on while still driving to its previous slot, and two position tweens on
    // one body would pull against each other.
    CustomerHooks::KillTweens(world(), body);
    const Engine::Vector3 to = next->GetSlotPosition();
    // Time is distance over speed, so 12 units at speed 6 take 2 seconds. A speed of zero or less
    // gives 0 seconds instead of a division by zero.
    const float seconds = tweenSpeed > 0.0f ? Engine::Vector3::Distance(body.position(), to) / tweenSpeed : 0.0f;
    EnableWheels(true);
    Engine::Ref<CustomerCar> self(*this);
    Engine::Tweens::DOMove(body, to, seconds).SetEase(Engine::Ease::Linear).OnComplete([self] {
        if (self) self->ArrivedAtWaitingSlot();
    });
}

void CustomerCar::ArrivedAtWaitingSlot() {
    isCarMoving = false;
    EnableWheels(false);
    // A tutorial car is not parked from here, and RearrangeWaitingQueue skips it at the final slot
    // too, so it waits there until GetAndMoveToParkingSlot is called for it separately.
    if (isFTUECar) {
        RunOneShot(afterCarAtFinalSlotFTUE);
        return;
    }
    // Only the front car drives in: one behind it would jump to the entrance
    // and overtake it while it still moves up.
    const CarWaitingQueueSlot* slot = carWaitingQueueSlot.Get();
    if (slot != nullptr && slot->finalSlot) GetAndMoveToParkingSlot();
}

void CustomerCar::GetAndMoveToParkingSlot() {
    // The leaving_ test is needed besides the slot test, because a departing car has already given
    // up its parking slot and would otherwise claim a new one.
    if (isCarMoving || myParkingSlot || leaving_) return;
    ParkingManager* park = ParkingManager::Instance();
    ParkingSlot* slot = park != nullptr ? park->GetAvailableParkingSlot() : nullptr;
    // With the car park full, the car keeps its place in the queue. A car driving out rearranges
    // the queue, which brings the front car back here.
    if (slot == nullptr) return;
    // Released only once a parking slot is certain, so a failed attempt does not cost the car its
    // place.
    ReleaseWaitingSlot();
    myParkingSlot = *slot;
    slot->carInThisSlot = *this;
    if (Engine::SplineFollower* follower = splineFollower.Get()) follower->SetPath(slot->pathToThisSlot.Get());
    SetFollowing(true);
    EnableWheels(true);
    // Comes after the waiting slot is released, so the cars behind find it free and can move up.
    if (CustomerCarSpawner* spawner = CustomerCarSpawner::Instance()) spawner->RearrangeWaitingQueue();
}

void CustomerCar::CompletePath() {
    // Holding a parking slot means the way in has ended. GetOutFromParkingSlot clears it first, so
    // the next end reached is the exit, where the car is destroyed.
    if (myParkingSlot) {
        ReachedParkingSlot();
        return;
    }
    if (!leaving_) return;
    gameObject().SetActive(false);
    world().Destroy(gameObject());
}

void CustomerCar::ReachedParkingSlot() {
    ParkingSlot* slot = myParkingSlot.Get();
    // A second end event for the same slot stops here, so the fee is paid and passengers are let
    // out once.
    if (slot == nullptr || carReachedToParkingSlot) return;
    SetFollowing(false);
    // Kept now because the car drops its slot reference before it sets the path out.
    exitPath_ = slot->outPath;
    EnableWheels(false);

    ParkingManager* park = ParkingManager::Instance();
    const float fee = park != nullptr ? park->GetRewardAmount() : ParkingManager::BaseFee;
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(fee);
    const Engine::Vector3 at = transform().position();
    if (ObjectPooling::Instance != nullptr) {
        if (Engine::GameObject* money = ObjectPooling::Instance->SpawnFromPool("MoneyEffect", {at.x, MoneyEffectHeight, at.z},
                                                                               Engine::Quaternion::identity()))
            if (auto* effect = money->GetComponent<Engine::ParticleSystem>()) effect->Play();
    }
    CustomerHooks::ShowFloatingText("RewardCountText", {at.x, RewardTextHeight, at.z},
                                    "+$" + ValuesCalculator::GetFormattedEconomyValue(fee, true));

    if (isFTUECar) {
        // The count is set before the callback runs. No passengers are spawned on this branch, yet
        // the car still waits for this many to board.
        totalCustomerCount = TutorialPassengers;
        RunOneShot(afterCarParkedFTUE);
    } else {
        totalCustomerCount = world().random().Range(FewestPassengers, PassengersEnd);
        if (CustomerSpawner* spawner = CustomerSpawner::Instance())
            spawner->SpawnCustomersFromCars(totalCustomerCount, customerSpawnPoints, slot->parkingSlotIndex);
        else
            Engine::Log::Error("A car parked with no customer spawner to let its passengers out", name());
    }
    carReachedToParkingSlot = true;
    // Incremented before it is read, so the first car gets 1 and 0 keeps meaning not parked.
    if (CustomerCarSpawner* cars = CustomerCarSpawner::Instance()) parkedSequence_ = ++cars->carsParked;
}

// Points are counted when handed out, not when the customer boards. With two passengers, the calls
// give points 0 and 1, the second marks the car full, and a third returns null. Running out of
// door points also gives null.
Engine::GameObject* CustomerCar::GetPointsToTheCar() {
    if (carHousefull || occupiedPointCount < 0 || static_cast<std::size_t>(occupiedPointCount) >= customerSpawnPoints.size())
        return nullptr;
    Engine::GameObject* point = customerSpawnPoints[static_cast<std::size_t>(occupiedPointCount)].Get();
    ++occupiedPointCount;
    if (occupiedPointCount >= totalCustomerCount) carHousefull = true;
    return point;
}

void CustomerCar::CheckAllCustomerReturned() {
    ++returnedCustomerCount;
    if (returnedCustomerCount >= totalCustomerCount) GetOutFromParkingSlot();
}

void CustomerCar::GetOutFromParkingSlot() {
    // Further calls do nothing, so extra customers counted back in cannot restart the departure.
    if (leaving_ || !myParkingSlot) return;
    leaving_ = true;
    if (ParkingSlot* slot = myParkingSlot.Get(); slot->carInThisSlot.Get() == this) slot->carInThisSlot = {};
    myParkingSlot = {};
    if (Engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPath(exitPath_.Get());
        // The follower has already run to the end of the way in, so it is restarted to take the
        // way out from its beginning.
        follower->Restart();
    }
    SetFollowing(true);
    EnableWheels(true);
    // The parking slot is free by now, so a front car that found the car park full gets another
    // try.
    if (CustomerCarSpawner* spawner = CustomerCarSpawner::Instance()) spawner->RearrangeWaitingQueue();
}

}  // namespace Game
