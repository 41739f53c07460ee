/*
 * Each frame projects the target's world position through the main camera and places the panel at
 * the matching point of the canvas.
 */
#include "game/core/kit/WorldCanvasPopUp.h"

#include "engine/camera/Camera.h"

namespace Game {

void WorldCanvasPopUp::Update() {
    if (!canvasRect || !panelRect || !targetWorldPos) return;
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (camera == nullptr) return;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(targetWorldPos->position());
    const Engine::Vector2 size = canvasRect->size();
    // Subtracting half the size measures from the canvas centre: on a canvas 1000 wide, a viewport
    // x of 0.75 gives 750 - 500 = 250.
    panelRect->SetAnchoredPosition(
        {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
}

}  // namespace Game
