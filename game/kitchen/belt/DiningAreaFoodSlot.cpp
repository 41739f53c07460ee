#include "game/kitchen/belt/DiningAreaFoodSlot.h"

namespace Game {

void DiningAreaFoodSlot::Start() {}
void DiningAreaFoodSlot::LateUpdate() {}

}  // namespace Game
