/*
 * Switches a car's wheel components together and skips references that are empty.
 */
#include "game/customers/CarModel.h"

namespace Game {

void CarModel::EnableWheels(bool enable) {
    for (const Engine::Ref<WheelRotator>& wheel : wheelRotators)
        if (wheel) wheel->SetEnabled(enable);
}

}  // namespace Game
