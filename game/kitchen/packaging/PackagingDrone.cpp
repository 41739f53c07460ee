#include "game/kitchen/packaging/PackagingDrone.h"

namespace Game {}  // namespace Game
