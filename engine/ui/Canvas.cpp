/*
 * Keeps overlay root canvases matched to the screen and answers which canvas a nested one sorts
 * with. Enabling registers the canvas with the EventSystem and fits it at once; the EventSystem
 * fits it again when the screen changes and before each raycast.
 */
#include "engine/ui/Canvas.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    // Leaving overlay mode keeps the last fitted transform, since FitScreen returns early for
    // other modes.
    if (isActiveAndEnabled()) FitScreen(world().GetSystem<EventSystem>().screenSize());
}

void Canvas::SetScaleFactor(float value) {
    // Written as a negation so that NaN is rejected too. The new factor shows at the next
    // FitScreen.
    if (!(value > 0.0f)) throw std::invalid_argument("Canvas: the scale factor must be above 0");
    scaleFactor_ = value;
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* current = this;
    // A canvas that is not a root has a canvas above it, so the parent lookup cannot yield null
    // here.
    while (!current->overrideSorting_ && !current->isRootCanvas()) {
        current = current->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    }
    return *current;
}

void Canvas::FitScreen(Vector2 screenSize) {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) rect = &gameObject().AddComponent<RectTransform>();
    Transform& own = transform();
    own.SetPosition({screenSize.x * 0.5f, screenSize.y * 0.5f, 0.0f});
    own.SetRotation(Quaternion::identity());
    own.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    // A 1080 by 1920 screen at factor 2 gives 540 by 960 units, which the scale maps back to
    // pixels.
    const Vector2 size = screenSize / scaleFactor_;
    if (rect->sizeDelta() != size || rect->pivot() != Vector2{0.5f, 0.5f}) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
}

void Canvas::OnEnable() {
    auto& events = world().GetSystem<EventSystem>();
    events.Register(*this);
    FitScreen(events.screenSize());
}

void Canvas::OnDisable() {
    if (auto* events = world().FindSystem<EventSystem>()) events->Unregister(*this);
}

}  // namespace Engine
