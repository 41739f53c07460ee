/*
 * Keeps a packing worker supplied by running a loop around its packing-start event. Each event
 * removes a piece in ReduceSupply, reports the new count to the storage room and, once the list is
 * empty, blocks the worker and asks for a refill. StartFilling animates the pieces into place,
 * waits, reports the count again and unblocks the worker. The worker's canPackFood flag and
 * filling_ tie these steps together.
 */
#include "game/kitchen/packaging/WorkerSupplyContainer.h"

#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackagingWorker.h"

namespace Game {

void WorkerSupplyContainer::Awake() { poolType = PoolType::PackagingMaterial; }

void WorkerSupplyContainer::OnEnable() {
    // Subscribed on each enable because OnDisable drops it. The first enable does no supply check,
    // as started_ is still false and Start does the first stocking.
    if (packagingWorker) packingStart_ = packagingWorker->OnFoodPackingStart.Subscribe([this] { ReduceSupply(); });
    // Back after a pause: a refill cut short is started again.
    if (started_) CheckForSupplyLeft();
}

void WorkerSupplyContainer::OnDisable() {
    packingStart_.Reset();
    // Cleared here because an interrupted routine never reaches its own reset; left true, it would
    // make Fill return early from then on.
    filling_ = false;
}

void WorkerSupplyContainer::Start() {
    started_ = true;
    StorageRoomManager* storage = StorageRoomManager::Instance;
    if (!storage) {
        Engine::Log::Error("Packaging container: no storage room", name());
        SetCanPack(false);
        return;
    }
    // Its worker is at work, so the room is needed now.
    storage->SpawnSupplyInStart();
    storage->SpawnSupplyInPackagingStack(myIndex);
}

void WorkerSupplyContainer::SpawnSupply(std::int32_t) {
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    if (!pools) {
        Engine::Log::Error("Packaging container: no pool", name());
        return;
    }
    // Tops up to the limit, so a call on a full container adds nothing. A pool that returns no
    // piece ends the loop early.
    while (static_cast<std::int32_t>(containSupplyList.size()) < Max_Visual_Capacity) {
        Engine::GameObject* piece = pools->GetObject(poolType);
        if (!piece) return;
        piece->transform().SetParent(&transform(), false);
        // The size before the insertion is the new piece's index: the first sits at height 0, and
        // a second would sit at 0.03.
        piece->transform().SetLocalPosition({0.0f, PieceSpacing * static_cast<float>(containSupplyList.size()), 0.0f});
        piece->transform().SetLocalScale({PieceScale, PieceScale, PieceScale});
        piece->SetActive(true);
        containSupplyList.emplace_back(*piece);
    }
}

// Runs when the worker starts packing, after it has taken its item. Blocking canPackFood from here
// therefore holds back the next item, not the current one.
void WorkerSupplyContainer::ReduceSupply() {
    if (!containSupplyList.empty()) {
        Engine::Ref<Engine::GameObject> piece = std::move(containSupplyList.back());
        containSupplyList.pop_back();
        if (GenericObjectPooling* pools = GenericObjectPooling::instance; pools && piece)
            pools->ReleseObject(poolType, *piece);
    } else {
        Engine::Log::Warning("Packaging container: a packing started without material", name());
    }
    if (StorageRoomManager* storage = StorageRoomManager::Instance)
        storage->UpdateSupplyWorkSatckCount(myIndex, static_cast<std::int32_t>(containSupplyList.size()));
    // Comes after the removal, since it decides by whether the list is now empty.
    CheckForSupplyLeft();
}

void WorkerSupplyContainer::CheckForSupplyLeft() {
    if (!containSupplyList.empty()) {
        SetCanPack(true);
        return;
    }
    SetCanPack(false);
    Fill();
}

void WorkerSupplyContainer::Fill() {
    StorageRoomManager* storage = StorageRoomManager::Instance;
    if (filling_ || !storage) return;
    // With nothing granted no routine starts and the worker stays blocked; filling_ stays false,
    // so a later call can try again.
    if (storage->GrabSupply(1, *this) > 0) StartRoutine(StartFilling());
}

Engine::Routine WorkerSupplyContainer::StartFilling() {
    filling_ = true;
    for (std::size_t i = 0; i < containSupplyList.size(); ++i) {
        Engine::GameObject* piece = containSupplyList[i].Get();
        if (!piece) continue;
        Engine::Transform& t = piece->transform();
        t.SetParent(&transform(), true);
        Engine::Tweens::DOLocalJump(t, {0.0f, PieceSpacing * static_cast<float>(i), 0.0f}, 1.0f, 1, JumpTime);
        Engine::Tweens::DOScale(t, PieceScale, JumpTime);
        co_await Engine::Seconds(JumpGap);
    }
    // With one piece the worker is released 0.02 + 3.0 = 3.02 seconds after the start.
    co_await Engine::Seconds(ReadyDelay);
    filling_ = false;
    if (StorageRoomManager* storage = StorageRoomManager::Instance)
        storage->UpdateSupplyWorkSatckCount(myIndex, static_cast<std::int32_t>(containSupplyList.size()));
    // The list is read again after the waits, so the worker is released only if a piece is really
    // there.
    SetCanPack(!containSupplyList.empty());
}

void WorkerSupplyContainer::SetCanPack(bool value) {
    if (packagingWorker) packagingWorker->canPackFood = value;
}

}  // namespace Game
