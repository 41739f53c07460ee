#pragma once
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Engine::Render {

// How a camera maps the world onto a picture: the camera's orthographic
// size, position, rotation and viewport rectangle, scaled to the picture's
// pixels. Screen points are pixels from the bottom left; z is the distance
// in front of the camera.
class CameraProjection {
public:
    // Nullopt when the camera's pose or lens is not finite.
    static std::optional<CameraProjection> Of(const Camera& camera, int width, int height);

    Vector3 WorldToScreen(Vector3 world) const;
    // The camera's axes in the world.
    Vector3 right() const { return rotation_ * Vector3::right(); }
    Vector3 up() const { return rotation_ * Vector3::up(); }
    Vector3 forward() const { return rotation_ * Vector3::forward(); }
    float nearClip() const { return near_; }
    // The camera's part of the picture, in screen pixels.
    Rect viewport() const { return viewport_; }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return viewport_.height / (2.0f * halfHeight_); }

private:
    Vector3 position_;
    Quaternion rotation_;
    Quaternion inverse_;
    float halfWidth_ = 1.0f;
    float halfHeight_ = 1.0f;
    float near_ = 0.0f;
    Rect viewport_;
};

}  // namespace Engine::Render
