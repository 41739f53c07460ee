/*
 * Turns the event system's safe area into anchor fractions of the screen; enabling subscribes to
 * screen changes and applies once at once, disabling drops the subscription.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void SafeArea::Apply() {
    auto& events = world().GetSystem<EventSystem>();
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) rect = &gameObject().AddComponent<RectTransform>();
    const Vector2 screen = events.screenSize();
    const Rect safe = events.safeArea();
    // On a screen 2000 high, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95.
    rect->SetAnchorMin({safe.xMin() / screen.x, safe.yMin() / screen.y});
    rect->SetAnchorMax({safe.xMax() / screen.x, safe.yMax() / screen.y});
    rect->SetSizeDelta(Vector2{});
    rect->SetAnchoredPosition(Vector2{});
}

void SafeArea::OnEnable() {
    screenChanged_ = world().GetSystem<EventSystem>().onScreenChanged.Subscribe([this] { Apply(); });
    Apply();
}

void SafeArea::OnDisable() { screenChanged_.Reset(); }

}  // namespace Engine
