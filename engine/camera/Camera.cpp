/*
 * Converts points between world, viewport and screen space for an orthographic camera, and enrols
 * the camera with the world's camera system while it is enabled. World to screen passes through
 * viewport space, and screen to world takes the same steps backwards. Only the system pointer is
 * cached, so a changed pose, lens size, rectangle or screen size counts from the next call.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// A degenerate size projects as 1 so nothing divides by zero.
float Positive(float value) { return value > 0.0f ? value : 1.0f; }
}  // namespace

Camera* Camera::main(World& world) {
    auto* system = world.FindSystem<CameraSystem>();
    return system != nullptr ? system->Main() : nullptr;
}

const CameraSystem& Camera::System() const {
    // Looked up on first use; the link is mutable so that const projections can fill it.
    if (system_.system == nullptr) system_.system = &world().GetSystem<CameraSystem>();
    return *system_.system;
}

// Appending keeps the list in enable order, which Main() relies on; a camera enabled again goes to
// the back.
void Camera::OnEnable() { world().GetSystem<CameraSystem>().cameras_.push_back(this); }

void Camera::OnDisable() {
    if (auto* system = world().FindSystem<CameraSystem>()) std::erase(system->cameras_, this);
}

int Camera::pixelWidth() const {
    const int screen = System().screenWidth();
    // Only the size is clamped, not the rectangle's origin. A width of 0.5 on a 1080-pixel screen
    // gives 540.
    return static_cast<int>(std::lround(static_cast<float>(screen) * std::clamp(rect_.width, 0.0f, 1.0f)));
}

int Camera::pixelHeight() const {
    const int screen = System().screenHeight();
    return static_cast<int>(std::lround(static_cast<float>(screen) * std::clamp(rect_.height, 0.0f, 1.0f)));
}

float Camera::aspect() const {
    const int height = pixelHeight();
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Takes off position, then rotation; the transform's scale plays no part. With size 5 and
    // aspect 0.5625 the half-width is 2.8125, so local x 2.8125 maps to 1 and local y -5 to 0.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float halfHeight = Positive(orthographicSize_);
    const float halfWidth = halfHeight * aspect();
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = transform();
    const float halfHeight = Positive(orthographicSize_);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const CameraSystem& system = System();
    const float x0 = rect_.x * static_cast<float>(system.screenWidth());
    const float y0 = rect_.y * static_cast<float>(system.screenHeight());
    return {x0 + viewport.x * static_cast<float>(pixelWidth()), y0 + viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const CameraSystem& system = System();
    const float x0 = rect_.x * static_cast<float>(system.screenWidth());
    const float y0 = rect_.y * static_cast<float>(system.screenHeight());
    // A rectangle without pixels divides by 1 here, so the result stays finite.
    return {(screen.x - x0) / Positive(static_cast<float>(pixelWidth())),
            (screen.y - y0) / Positive(static_cast<float>(pixelHeight())), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    return Ray(ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_}), transform().forward());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The zero depth is dropped again: the ray's start takes its depth from the near plane.
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace Engine
