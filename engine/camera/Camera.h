#pragma once
// An orthographic camera. It looks along its Transform's forward; the view is
// 2 x orthographicSize high and aspect times that wide. Viewport points run
// from (0, 0) at the bottom left to (1, 1) at the top right of the camera's
// rectangle; screen points are pixels from the bottom left of the screen; z is
// the distance in front of the camera.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace Engine {

class CameraSystem;

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;

    // The main camera of a world (first enabled camera tagged "MainCamera").
    static Camera* main(World& world);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }

    // The part of the screen the camera draws to, normalised (whole screen by default).
    Rect rect() const { return rect_; }
    void SetRect(Rect value) { rect_ = value; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the camera's pixel rectangle (1 when it has no height).
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays start on the near plane and run along the camera's forward.
    Ray ViewportPointToRay(Vector2 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The world's camera system, found once: every projection asks it for the
    // screen's size, and the world's systems outlive its components.
    const CameraSystem& System() const;
    struct SystemLink {
        CameraSystem* system = nullptr;
        SystemLink() = default;
        // A copy finds its own world's system.
        SystemLink(const SystemLink&) {}
        SystemLink& operator=(const SystemLink&) { return *this; }
    };
    mutable SystemLink system_;

    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
