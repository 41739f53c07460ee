#include "game/kitchen/cleaners/CleanerWorkerMover.h"

namespace Game {

void CleanerWorkerMover::Start() {}
void CleanerWorkerMover::Update() {}
void CleanerWorkerMover::LateUpdate() {}
void CleanerWorkerMover::PickUpTrash() {}
void CleanerWorkerMover::MoveToDisposeTrash() {}
void CleanerWorkerMover::DisposeTrash() {}
void CleanerWorkerMover::ThrowTrashOneByIntoDustbin() {}
void CleanerWorkerMover::FinishedThrowingTrash() {}
void CleanerWorkerMover::RewardMoney() {}
float CleanerWorkerMover::GetRewardAmount() { return 0.0f; }
void CleanerWorkerMover::PlayUpgradeEffect() {}
float CleanerWorkerMover::WalkTime() { return ShortestWalkSeconds; }
void CleanerWorkerMover::Poll() {}
void CleanerWorkerMover::PollWithoutStack() {}
void CleanerWorkerMover::PollWithStack() {}
void CleanerWorkerMover::AdjustSpeed() {}
void CleanerWorkerMover::StayAwake() {}
bool CleanerWorkerMover::ManagerHired() const { return false; }

}  // namespace Game
