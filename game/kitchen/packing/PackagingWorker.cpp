#include "game/kitchen/packing/PackagingWorker.h"

namespace Game {

PackagingWorker::PackagingWorker(const PackagingWorker& other) : Engine::Component(other) {}
void PackagingWorker::OnEnable() {}
void PackagingWorker::Start() {}
void PackagingWorker::Update() {}
Engine::Ref<AreaManagerStandIn> PackagingWorker::GetThisManager() const { return {}; }
void PackagingWorker::GrabFoodForPacking() {}
void PackagingWorker::PackTheFood() {}
void PackagingWorker::AddBoxToFood() {}
Engine::Routine PackagingWorker::FinishedPackingFood() { co_return; }
bool PackagingWorker::CheckIfSlotsOccupied() const { return false; }
void PackagingWorker::RewardCash() {}
double PackagingWorker::GetRewardAmount() const { return 0.0; }
bool PackagingWorker::IsFree() const { return false; }
bool PackagingWorker::IsAsleep() const { return false; }
float PackagingWorker::PackingTime() const { return FallbackPackingTime; }
bool PackagingWorker::IsOutletFree() const { return false; }
ArrowSlotInConveyorBelt* PackagingWorker::OutletSlot() const { return nullptr; }
void PackagingWorker::CountOrderDown() {}
void PackagingWorker::StartPacking() {}

}  // namespace Game
