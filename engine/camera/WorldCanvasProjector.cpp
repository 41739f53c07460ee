#include "engine/camera/WorldCanvasProjector.h"

#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void WorldCanvasProjector::Wire(World& world) {
    // Asked for every corner of every world element a hit test reaches: the
    // camera system, once there, is kept (a world keeps its systems to the end).
    auto project = [owner = &world, system = static_cast<CameraSystem*>(nullptr)](Vector3 point) mutable
        -> std::optional<Vector2> {
        if (system == nullptr) system = owner->FindSystem<CameraSystem>();
        const Camera* camera = system != nullptr ? system->Main() : nullptr;
        if (camera == nullptr) return std::nullopt;
        const Vector3 screen = camera->WorldToScreenPoint(point);
        if (screen.z < 0.0f) return std::nullopt;
        return Vector2{screen.x, screen.y};
    };
    world.GetSystem<EventSystem>().SetWorldToScreen(std::move(project));
}

}  // namespace Engine
