#include "game/kitchen/packaging/WorkerSupplyContainer.h"

namespace Game {}  // namespace Game
