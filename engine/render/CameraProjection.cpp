/*
 * Copies a camera's pose, lens and viewport into plain values for a picture of a given size, then
 * maps world points to pixels with them. Of refuses values that are not finite and viewports
 * without area, so WorldToScreen can divide without checks. Later camera changes do not reach an
 * existing projection.
 */
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace Engine::Render {

namespace {
bool FinitePosition(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::optional<CameraProjection> CameraProjection::Of(const Camera& camera, int width, int height) {
    CameraProjection p;
    p.position_ = camera.transform().position();
    p.rotation_ = camera.transform().rotation();
    p.inverse_ = Quaternion::Inverse(p.rotation_);
    const Rect r = camera.rect();
    // Edges are clamped, not the size, so a rectangle hanging over the picture is cut: x -0.25
    // with width 0.5 covers 0 to 0.25.
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    p.viewport_ = Rect::MinMaxRect(x0 * static_cast<float>(width), y0 * static_cast<float>(height),
                                   x1 * static_cast<float>(width), y1 * static_cast<float>(height));
    // As the camera does: a degenerate lens projects as size 1.
    p.halfHeight_ = camera.orthographicSize() > 0.0f ? camera.orthographicSize() : 1.0f;
    // The aspect follows the cut viewport, which keeps world units square on screen.
    const float aspect = p.viewport_.height > 0.0f ? p.viewport_.width / p.viewport_.height : 1.0f;
    p.halfWidth_ = p.halfHeight_ * aspect;
    p.near_ = camera.nearClipPlane();
    const bool finite = FinitePosition(p.position_) && std::isfinite(p.rotation_.x) && std::isfinite(p.rotation_.y) &&
                        std::isfinite(p.rotation_.z) && std::isfinite(p.rotation_.w) &&
                        std::isfinite(p.halfWidth_) && std::isfinite(p.halfHeight_) && std::isfinite(p.near_);
    // Written as negated comparisons so that NaN sizes are refused too.
    if (!finite || !(p.viewport_.width > 0.0f) || !(p.viewport_.height > 0.0f)) return std::nullopt;
    return p;
}

Vector3 CameraProjection::WorldToScreen(Vector3 world) const {
    // Moved to the camera's position first, then turned into its axes. With half height 5 and a
    // 600 pixel viewport at 0, local y 2.5 gives vy 0.75 and pixel 450.
    const Vector3 local = inverse_ * (world - position_);
    const float vx = local.x / (2.0f * halfWidth_) + 0.5f;
    const float vy = local.y / (2.0f * halfHeight_) + 0.5f;
    return {viewport_.x + vx * viewport_.width, viewport_.y + vy * viewport_.height, local.z};
}

}  // namespace Engine::Render
