/*
 * Converts between the content's position and a scroll fraction for each axis. Measure puts both
 * rectangles into the viewport's space; normalizedPosition reads the fraction from them, and
 * SetAxis moves the content to reach one. No fraction is stored, so moving the content directly
 * changes what is read.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Mathf.h"

namespace Engine {

bool ScrollRect::Measure(Extent& extent) const {
    RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    RectTransform* body = content.Get();
    if (view == nullptr || body == nullptr) return false;
    const Rect viewRect = view->rect();
    extent.viewMin = viewRect.min();
    extent.viewSize = viewRect.size();
    // The content's corners in the viewport's space.
    const auto corners = body->GetWorldCorners();
    const Vector3 a = view->transform().InverseTransformPoint(corners[0]);
    const Vector3 b = view->transform().InverseTransformPoint(corners[2]);
    // Sorting the two corners keeps the minimum and size right when a negative scale swaps them.
    extent.contentMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    extent.contentSize = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Extent e;
    if (!Measure(e)) return Vector2{};
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (axis == 0 ? e.contentSize.x - e.viewSize.x : e.contentSize.y - e.viewSize.y);
        const float offset = axis == 0 ? e.viewMin.x - e.contentMin.x : e.viewMin.y - e.contentMin.y;
        float& out = axis == 0 ? result.x : result.y;
        if (hidden > 0.0f) {
            // With the view from 0 to 100 and the content from -50 to 250, 200 is hidden and the
            // offset is 50, giving 0.25. The result is not clamped.
            out = offset / hidden;
        } else {
            out = offset > 0.0f ? 1.0f : 0.0f;
        }
    }
    return result;
}

void ScrollRect::SetAxis(int axis, float value) {
    Extent e;
    if (!Measure(e)) {
        Log::Warning("ScrollRect: no content or viewport to scroll", name());
        return;
    }
    value = Mathf::Clamp01(value);
    const float hidden = axis == 0 ? e.contentSize.x - e.viewSize.x : e.contentSize.y - e.viewSize.y;
    // The inverse of normalizedPosition: 0.25 of 200 hidden puts the content's minimum 50 below
    // the view's. Content that fits is aligned with the view's minimum.
    const float wantedMin = (axis == 0 ? e.viewMin.x : e.viewMin.y) - value * std::max(0.0f, hidden);
    const float shift = wantedMin - (axis == 0 ? e.contentMin.x : e.contentMin.y);
    if (shift == 0.0f) return;
    RectTransform& body = *content;
    // The shift is in viewport units; content normally sits unscaled inside it.
    Vector2 anchored = body.anchoredPosition();
    (axis == 0 ? anchored.x : anchored.y) += shift;
    body.SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

// Each axis measures and notifies separately, so listeners may hear twice, first with only x
// moved.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

}  // namespace Engine
