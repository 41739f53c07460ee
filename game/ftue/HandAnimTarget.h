#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Animator;
class Camera;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Game {

// A tutorial hand that follows a screen control or a world position after
// every frame's updates.
class HandAnimTarget : public Engine::Component {
public:
    static constexpr const char* TapState = "Tap";
    // The offsets are authored for a 1920 x 1080 screen.
    static constexpr float ReferenceWidth = 1920.0f;
    static constexpr float ReferenceHeight = 1080.0f;
    static constexpr float FollowRate = 10.0f;

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<Engine::Camera> cam;
    // None: the hand stays where it is.
    Engine::Ref<Engine::Transform> target;
    Engine::Vector2 offset;
    // True follows a screen control, false a world position.
    bool ui = false;
    bool flippedHand = false;
    Engine::Ref<Engine::Animator> animator;
    // The child that carries the picture and is mirrored.
    Engine::Ref<Engine::Transform> hand;

    void Start() override;
    void LateUpdate() override;

    void PlayTap();
    // World mode on this hand: shown, tapping, following `target`; it moves there next frame.
    void ShowTapInWorld(Engine::Transform& worldTarget, bool flipped, Engine::Vector2 handOffset);

    // Where the hand points on the canvas of a world point (viewport mapped to
    // the canvas, centred), before the offset.
    Engine::Vector2 CanvasPointOf(Engine::Vector3 worldPoint) const;

private:
    void CacheParts();
};

}  // namespace Game
