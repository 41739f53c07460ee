#pragma once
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
    std::vector<Engine::Ref<WheelRotator>> wheelRotators;
    Engine::Ref<Engine::Transform> carBody;
    // Kept for the bodies that have them; nothing opens them.
    std::vector<Engine::Ref<Engine::GameObject>> gates;

    void OpenAndCloseGate(bool open) { (void)open; }
    // Every wheel on or off.
    void EnableWheels(bool enable);
};

}  // namespace Game
