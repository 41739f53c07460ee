#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/customers/WheelRotator.h"

#include <vector>

namespace Game {

// A car body: the part a drive-thru car tilts and its turning wheels. Shared
// by the drive-thru cars and the car park's cars.
class CarModel : public Engine::Component {
public:
    // Recycled: every car made copies them.
    Engine::RecycledVector<Engine::Ref<WheelRotator>> wheelRotators;
    Engine::Ref<Engine::Transform> carBody;
    // Kept for the bodies that have them; nothing opens them.
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> gates;

    void OpenAndCloseGate(bool open) { (void)open; }
    // Every wheel on or off.
    void EnableWheels(bool enable);
};

}  // namespace Game
