#include "game/customers/TrashCollectButton.h"

namespace Game {

void TrashCollectButton::Start() {}

void TrashCollectButton::OnEnable() {}

void TrashCollectButton::TriggerCollectTrash() {}

}  // namespace Game
