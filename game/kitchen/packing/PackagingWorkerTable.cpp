#include "game/kitchen/packing/PackagingWorkerTable.h"

namespace Game {

void PackagingWorkerTable::Start() {}
void PackagingWorkerTable::OnTap() {}
void PackagingWorkerTable::PlayUpgradeEffect() {}

}  // namespace Game
