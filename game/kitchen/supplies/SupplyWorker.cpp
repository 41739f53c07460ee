/*
 * Carries raw supplies from a food stack to one machine's storage and walks back for more, as a
 * chain of routines and tweens where each stage starts the next. Two events wake a waiting worker:
 * his stack has been filled, or his machine has started producing. isworking covers the whole
 * round trip, isReachedToMachine and isDroppingSupply guard the drop, and currCapacity counts the
 * items still in hand. Pickups are refused until StartUp has finished and set ready_.
 */
#include "game/kitchen/supplies/SupplyWorker.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/SaveDatasManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"

#include <algorithm>

namespace Game {
namespace {

// The machine's saved storage record.
const FoodSupplies* WorkerMachineStorage(const FoodProductionMachine* machine) {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (!machine || !save) return nullptr;
    const auto index = static_cast<std::size_t>(machine->supplyCheckIndex);
    const auto& all = save->allSaveDatas.allFoodSupplies;
    // The pointer leads into a vector and would dangle if the list were reallocated. Both callers
    // read the stock from it at once and do not hold it across a wait.
    return machine->supplyCheckIndex >= 0 && index < all.size() ? &all[index] : nullptr;
}

}  // namespace

void SupplyWorker::OnEnable() {
    if (FoodSupplyStack* stack = foodSupplyStack.Get())
        stackFilled_ = stack->OnStackFilled.Subscribe([this] { PickupSupplyFromStack(); });
    produceStart_ = FoodProductionMachine::OnFoodProduceStart.Subscribe(
        [this](std::int32_t machineIndex) { DropSupplyInMachineStorage(machineIndex); });
}

void SupplyWorker::OnDisable() {
    stackFilled_.Reset();
    produceStart_.Reset();
}

void SupplyWorker::Start() { StartRoutine(StartUp()); }

Engine::Routine SupplyWorker::StartUp() {
    // Where the worker stands at start becomes his pickup spot, and GotoPickupSupply walks back to
    // it.
    supplyStackPos = transform().position();
    const Engine::Vector3 to = machineStoragePos ? machineStoragePos->position() : supplyStackPos;
    // One duration serves both legs: 6 units at speed 2 take 3 s. A speed of 0 or less would give
    // an endless or negative walk, hence the fixed second.
    if (walkSpeed > 0.0f) {
        timeToReachDestination = Engine::Vector3::Distance(supplyStackPos, to) / walkSpeed;
    } else {
        Engine::Log::Warning("Supply worker " + std::to_string(workerIndex) + ": walk speed " +
                                 std::to_string(walkSpeed) + "; walks take 1 s",
                             name());
        timeToReachDestination = 1.0f;
    }
    if (Engine::Transform* container = rawSupplyContainer.Get()) {
        for (Engine::Transform* child : container->children()) {
            rawSuppliesInHand.emplace_back(child->gameObject());
            child->gameObject().SetActive(false);
        }
    }
    co_await Engine::Seconds(FirstWaitSeconds);
    if (static_cast<std::int32_t>(rawSuppliesInHand.size()) < HandItemsNeeded) {
        Engine::Log::Error("Supply worker " + std::to_string(workerIndex) + ": " +
                               std::to_string(rawSuppliesInHand.size()) + " hand items, 3 needed; he stays idle",
                           name());
        co_return;
    }
    // The resting places are recorded before any pickup moves the items, and later jumps aim at
    // them. An item that is gone leaves the list short, which keeps ready_ false below.
    rawSupplyStartPos.clear();
    for (std::int32_t k = 0; k < HandItemsNeeded; ++k)
        if (Engine::GameObject* item = rawSuppliesInHand[static_cast<std::size_t>(k)].Get())
            rawSupplyStartPos.push_back(item->transform().localPosition());
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        thisWorkerMachine = machines->Machine(static_cast<FoodType>(workerIndex));
    if (!thisWorkerMachine)
        Engine::Log::Error("Supply worker " + std::to_string(workerIndex) + ": no machine; he stays idle", name());
    co_await Engine::Seconds(SecondWaitSeconds);
    ready_ = thisWorkerMachine && rawSupplyStartPos.size() == static_cast<std::size_t>(HandItemsNeeded);
    // A stack filled during the waits above found ready_ still false and was ignored, so the first
    // pickup is tried here without an event.
    PickupSupplyFromStack();
}

void SupplyWorker::SetAnimation(std::string_view trigger) {
    if (Engine::Animator* animator = character_Anim.Get()) animator->SetTrigger(trigger);
}

void SupplyWorker::PickupSupplyFromStack() {
    FoodSupplyStack* stack = foodSupplyStack.Get();
    if (!ready_ || isworking || !stack) return;
    const std::int32_t count = stack->Count();
    // An empty or still filling stack is left alone; OnStackFilled calls this method again.
    if (count <= 0 || stack->IsStackFilling()) return;
    // Set before the routine starts, so another fill event during the trip cannot start a second
    // one.
    isworking = true;
    SetAnimation(IDLE_WITH_SUPPLY);
    StartRoutine(PickSupplyOneByOne(std::min(count, MAX_CAPACITY)));
}

Engine::Routine SupplyWorker::PickSupplyOneByOne(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        FoodSupplyStack* stack = foodSupplyStack.Get();
        if (!stack) co_return;
        const Engine::Vector3 from = stack->GrabSupplyByWorkers();
        // currCapacity is also the next free hand slot. It starts a trip at 0, because he walks
        // back only with empty hands.
        const auto k = static_cast<std::size_t>(currCapacity);
        if (k < rawSuppliesInHand.size())
            if (Engine::GameObject* item = rawSuppliesInHand[k].Get()) {
                // The item appears at the stack in world space and then jumps in local space, so
                // it lands in his hands however he is turned.
                item->transform().SetPosition(from);
                item->SetActive(true);
                Engine::Tweens::DOLocalJump(item->transform(), rawSupplyStartPos[k], PickJumpPower, 1, JumpSeconds);
            }
        ++currCapacity;
        co_await Engine::Seconds(ItemStepSeconds);
    }
    co_await Engine::Seconds(PauseSeconds);
    if (FoodSupplyStack* stack = foodSupplyStack.Get()) stack->FillAutomaticSupply();
    GoToDropSupply();
}

void SupplyWorker::GoToDropSupply() {
    if (!machineStoragePos) return;
    Engine::Transform& self = transform();
    // The Ref is copied into the completion callback, which tests it before turning him, as the
    // storage point may be gone when he arrives.
    Engine::Ref<Engine::Transform> storage = machineStoragePos;
    Engine::Tweens::DORotateQuaternion(self, Engine::Quaternion::identity(), TurnSeconds).SetEase(Engine::Ease::Linear);
    Engine::Tweens::DOMove(self, storage->position(), timeToReachDestination)
        .SetEase(Engine::Ease::Linear)
        .OnStart([this] { SetAnimation(WALK_WITH_SUPPLY); })
        .OnComplete([this, storage] {
            SetAnimation(IDLE_WITH_SUPPLY);
            if (storage)
                Engine::Tweens::DORotateQuaternion(transform(), storage->rotation(), TurnSeconds)
                    .SetEase(Engine::Ease::Linear);
            // Set before the call below, which would otherwise return at once.
            isReachedToMachine = true;
            DropSupplyInMachineStorage(workerIndex);
        });
}

void SupplyWorker::DropSupplyInMachineStorage(std::int32_t machineIndex) {
    // The produce event carries the index of whichever machine started, so others are filtered out
    // here. An event during his walk is ignored too, and the drop is tried on arrival anyway.
    if (machineIndex != workerIndex || currCapacity == 0 || !isReachedToMachine || isDroppingSupply) return;
    const FoodProductionMachine* machine = thisWorkerMachine.Get();
    const FoodSupplies* record = WorkerMachineStorage(machine);
    if (!record) return;
    // Only what fits is dropped: with 3 in hand and room for 2, two go in and one stays with him.
    const std::int32_t dropCount =
        std::min(currCapacity, FoodProductionMachine::StorageCapacity - record->stockLeftInStorage);
    // A full storage: he waits here for the machine's next batch.
    if (dropCount <= 0) return;
    isDroppingSupply = true;
    // The top hand slot is taken before the count is lowered. With 3 in hand and 2 to drop it is 2
    // and currCapacity becomes 1, so slots 2 and 1 are emptied and slot 0 stays.
    capacityIndexBeforeDroppingSupply = currCapacity - 1;
    currCapacity -= dropCount;
    StartRoutine(DropSupplyOneByOne(dropCount));
}

Engine::Routine SupplyWorker::DropSupplyOneByOne(std::int32_t count) {
    FoodProductionMachine* machine = thisWorkerMachine.Get();
    const FoodSupplies* record = WorkerMachineStorage(machine);
    // The first free storage place is read once and then counted on here, because GotSupply runs
    // only when a jump lands. With 4 in storage, two items aim at places 4 and 5.
    std::int32_t k = record ? record->stockLeftInStorage : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        machine = thisWorkerMachine.Get();
        const auto hand = static_cast<std::size_t>(capacityIndexBeforeDroppingSupply);
        Engine::GameObject* item = hand < rawSuppliesInHand.size() ? rawSuppliesInHand[hand].Get() : nullptr;
        if (machine && item) {
            // Machine and item can both be gone before the jump lands, so the callback holds Refs
            // and tests each.
            Engine::Ref<FoodProductionMachine> machineRef(*machine);
            Engine::Ref<Engine::GameObject> itemRef(*item);
            Engine::Tweens::DOJump(item->transform(), machine->GetMachineStoragePos(k), DropJumpPower, 1, JumpSeconds)
                .OnComplete([machineRef, itemRef] {
                    if (itemRef) itemRef->SetActive(false);
                    if (machineRef) machineRef->GotSupply();
                });
        } else if (machine) {
            // With no hand item to animate, the machine is told at once, so the delivery still
            // counts.
            machine->GotSupply();
        }
        ++k;
        --capacityIndexBeforeDroppingSupply;
        co_await Engine::Seconds(ItemStepSeconds);
    }
    if (currCapacity == 0) SetAnimation(IDLE);
    co_await Engine::Seconds(PauseSeconds);
    // Cleared before the branch, since DropSupplyInMachineStorage refuses to run while it is set.
    // A produce event during the drop was refused for the same reason, and the retry below makes
    // up for it; if storage is still full, he waits for the next event.
    isDroppingSupply = false;
    if (currCapacity == 0)
        GotoPickupSupply();
    else
        DropSupplyInMachineStorage(workerIndex);
}

void SupplyWorker::GotoPickupSupply() {
    isReachedToMachine = false;
    Engine::Transform& self = transform();
    Engine::Tweens::DORotate(self, {0.0f, 180.0f, 0.0f}, TurnSeconds).SetEase(Engine::Ease::Linear);
    Engine::Tweens::DOMove(self, supplyStackPos, timeToReachDestination)
        .SetEase(Engine::Ease::Linear)
        .OnStart([this] { SetAnimation(WALK); })
        .OnComplete([this] {
            SetAnimation(IDLE);
            Engine::Tweens::DORotate(transform(), {0.0f, 270.0f, 0.0f}, TurnSeconds).SetEase(Engine::Ease::Linear);
            // Released only on arrival. A stack filled during the walk back was ignored because of
            // this flag, so the pickup is tried again straight away.
            isworking = false;
            PickupSupplyFromStack();
        });
}

}  // namespace Game
