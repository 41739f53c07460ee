#include "game/kitchen/packaging/StorageRoomUiManager.h"

namespace Game {}  // namespace Game
