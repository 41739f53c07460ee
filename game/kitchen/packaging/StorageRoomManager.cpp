#include "game/kitchen/packaging/StorageRoomManager.h"

namespace Game {

void StorageRoomManager::Awake() {
    if (Instance == nullptr) Instance = this;
    LoadData();
}
void StorageRoomManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void StorageRoomManager::LoadData() {}
void StorageRoomManager::SaveData() {}
void StorageRoomManager::SpawnSupplyInStart() {}
void StorageRoomManager::SpawnSupply(std::int32_t) {}
void StorageRoomManager::UpdateSupplyGroundUi() {}
void StorageRoomManager::FillSupply(std::int32_t) {}
std::int32_t StorageRoomManager::GrabSupply(std::int32_t, WorkerSupplyContainer&) { return 0; }
Engine::Vector3 StorageRoomManager::StackTopPosition() const { return {}; }
void StorageRoomManager::UpdateSupplyWorkSatckCount(std::int32_t, std::int32_t) {}
void StorageRoomManager::SpawnSupplyInPackagingStack(std::int32_t) {}
void StorageRoomManager::CheckWorkerContainerAndRefill() {}
void StorageRoomManager::OpenPackagingSupplyPanel() {}
void StorageRoomManager::PurchaseSupply(std::int32_t) {}
void StorageRoomManager::ActivateUnlimitedSupply() {}
void StorageRoomManager::SetSupplyInFlight(std::int32_t) {}
Engine::Routine StorageRoomManager::UnlimitedSupplyCountdown() { co_return; }

}  // namespace Game
