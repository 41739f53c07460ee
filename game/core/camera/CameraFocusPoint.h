#pragma once
#include "engine/core/Component.h"

namespace Game {

// A place the camera can glide to: its own position, seen at size `fov`.
class CameraFocusPoint : public Engine::Component {
public:
    CameraFocusPoint() = default;
    explicit CameraFocusPoint(float size) : fov(size) {}
    CameraFocusPoint(const CameraFocusPoint& other) : Component(other), fov(other.fov) {}

    float fov = 10.0f;
};

}  // namespace Game
