#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"

namespace Game {}  // namespace Game
