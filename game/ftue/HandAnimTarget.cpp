/*
 * Keeps a tapping hand on a target, either a UI element or a point in the world. A show call
 * stores the target, offset and flip; LateUpdate then does the positioning each frame, easing
 * towards UI targets and placing the hand directly over world targets through the camera.
 */
#include "game/ftue/HandAnimTarget.h"

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game {

// Fills only references that are still empty, so LateUpdate can call it every frame and pick up a
// camera or canvas that wasn't available at Start.
void HandAnimTarget::CacheParts() {
    if (!rectTransform) rectTransform = GetComponent<Engine::RectTransform>();
    if (!canvasRect && canvas) canvasRect = canvas->GetComponent<Engine::RectTransform>();
    if (!cam) cam = world().GetSystem<Engine::CameraSystem>().Main();
}

void HandAnimTarget::Start() { CacheParts(); }

void HandAnimTarget::PlayTap() {
    if (Engine::Animator* playing = animator.Get()) playing->Play(TapState, 0.0f);
}

// Only stores what to follow; the hand moves at the next LateUpdate.
void HandAnimTarget::ShowTapInWorld(Engine::Transform& worldTarget, bool flipped, Engine::Vector2 handOffset) {
    ui = false;
    gameObject().SetActive(true);
    PlayTap();
    target = worldTarget;
    offset = handOffset;
    flippedHand = flipped;
}

// Viewport coordinates run from 0 to 1 from a corner, while the result is measured from the canvas
// centre. On a 1000 by 2000 canvas, viewport (0.75, 0.5) gives (250, 0). Without a camera or
// canvas the result is a default vector.
Engine::Vector2 HandAnimTarget::CanvasPointOf(Engine::Vector3 worldPoint) const {
    const Engine::Camera* camera = cam ? cam.Get() : world().GetSystem<Engine::CameraSystem>().Main();
    const Engine::RectTransform* area = canvasRect.Get();
    if (camera == nullptr || area == nullptr) return {};
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(worldPoint);
    const Engine::Vector2 size = area->size();
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

void HandAnimTarget::LateUpdate() {
    const Engine::Transform* following = target.Get();
    if (following == nullptr) return;
    CacheParts();
    if (ui) {
        const Engine::Vector2 screen = world().GetSystem<Engine::EventSystem>().screenSize();
        // The offset is scaled from the reference resolution: on a screen twice ReferenceWidth, an
        // x offset of 10 becomes 20.
        const Engine::Vector3 goal = following->position() + Engine::Vector3{offset.x * screen.x / ReferenceWidth,
                                                                             offset.y * screen.y / ReferenceHeight, 0.0f};
        // Clamped to 1 so a long frame lands on the goal instead of overshooting it.
        const float step = std::clamp(FollowRate * world().time().deltaTime(), 0.0f, 1.0f);
        const Engine::Vector3 at = transform().position();
        transform().SetPosition(at + (goal - at) * step);
    } else if (Engine::RectTransform* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition(CanvasPointOf(following->position()) + offset);
    }
    if (Engine::Transform* picture = hand.Get())
        picture->SetLocalScale(flippedHand ? Engine::Vector3{-1.0f, 1.0f, 1.0f} : Engine::Vector3{1.0f, 1.0f, 1.0f});
}

}  // namespace Game
