#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplinePath.h"

#include <cstdint>

namespace Game {

class CameraFocusPoint;
class CustomerCar;

// One parking place of the car park: the car holding it, the paths into and
// out of it, and where the camera looks when it opens.
class ParkingSlot : public Engine::Component {
public:
    Engine::Ref<CustomerCar> carInThisSlot;
    Engine::Ref<Engine::SplinePath> pathToThisSlot;
    Engine::Ref<Engine::SplinePath> outPath;
    Engine::Ref<CameraFocusPoint> cameraFocusPoint;
    // Its place in the manager's list, set when it is shown.
    std::int32_t parkingSlotIndex = 0;
};

}  // namespace Game
