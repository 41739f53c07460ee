#pragma once
#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Component;
class Transform;
}  // namespace Engine

namespace Game {

class CameraFocusPoint;
class CameraTargetMover;

// The camera and HUD moves the feature tutorials share: a glide to a focus
// point, the follow of a character, the short re-focus after a purchase and
// the hand-back of the screen at a tutorial's end.
class TutorialCameraMoves {
public:
    static constexpr float RefocusDelay = 0.03f;
    static constexpr float TweenSeconds = 0.25f;

    static void FocusOn(const CameraFocusPoint* point);
    // After 0.03 s: panels closed, camera locked, on-screen buttons faded out,
    // HUD buttons off, the mission hand hidden, the camera to `point`.
    static void Refocus(Engine::Component& owner, const Engine::Ref<CameraFocusPoint>& point);
    static void Follow(CameraTargetMover* mover, Engine::Transform& target, float zoom);
    // The follow ends; the follow object goes back under the focus points.
    static void Release(CameraTargetMover* mover);
    // On-screen buttons back, camera free, HUD buttons interactable.
    static void GiveBackScreen();
    // Runs a HUD button's listeners as its tap would (a hidden button refuses a real click).
    static bool ClickHud(std::string_view name);
    static void HideMissionHand();
};

}  // namespace Game
