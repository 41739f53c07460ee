#include "engine/camera/WorldCanvasProjector.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void WorldCanvasProjector::Wire(World& world) {
    world.GetSystem<EventSystem>().SetWorldToScreen([owner = &world](Vector3 point) -> std::optional<Vector2> {
        const Camera* camera = Camera::main(*owner);
        if (camera == nullptr) return std::nullopt;
        const Vector3 screen = camera->WorldToScreenPoint(point);
        if (screen.z < 0.0f) return std::nullopt;
        return Vector2{screen.x, screen.y};
    });
}

}  // namespace Engine
