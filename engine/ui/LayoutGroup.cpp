/*
 * Runs a group's layout: each pass collects the active children, reads the group's own rectangle
 * once and hands both to the subclass's ArrangeAxis, which places children through PlaceAlongAxis.
 * The horizontal pass must come first, since it alone sets the anchors that both passes count on.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::OnEnable() { world().GetSystem<EventSystem>().Register(*this); }

void LayoutGroup::OnDisable() {
    // Looks the system up without requiring it, so disabling does nothing when there is none.
    if (auto* events = world().FindSystem<EventSystem>()) events->Unregister(*this);
}

RectTransform& LayoutGroup::OwnRect() {
    auto* rect = GetComponent<RectTransform>();
    return rect != nullptr ? *rect : gameObject().AddComponent<RectTransform>();
}

// The list is a member reused by both passes: the next call overwrites what an earlier reference
// shows.
std::vector<RectTransform*>& LayoutGroup::Children() {
    children_.clear();
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) children_.push_back(rect);
    }
    return children_;
}

void LayoutGroup::Rebuild() {
    if (!isActiveAndEnabled()) return;
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void LayoutGroup::BeginPass() {
    const auto* rect = GetComponent<RectTransform>();
    hasPassArea_ = rect != nullptr;
    if (rect != nullptr) passArea_ = rect->rect();
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) const {
    return child.RectWithin(hasPassArea_ ? passArea_.size() : Vector2{}).size();
}

void LayoutGroup::SetLayoutHorizontal() {
    auto& children = Children();
    // With both anchors on one point the parent's size drops out, so a child's size delta is its
    // size. Unchanged anchors are skipped because setting them re-places everything below the
    // child.
    for (RectTransform* child : children) {
        // Children hang from the top-left corner.
        if (child->anchorMin() != Vector2{0.0f, 1.0f}) child->SetAnchorMin({0.0f, 1.0f});
        if (child->anchorMax() != Vector2{0.0f, 1.0f}) child->SetAnchorMax({0.0f, 1.0f});
    }
    BeginPass();
    ArrangeAxis(0, children);
}

void LayoutGroup::SetLayoutVertical() {
    auto& children = Children();
    BeginPass();
    ArrangeAxis(1, children);
}

void LayoutGroup::PlaceAlongAxis(RectTransform& child, int axis, float offset, float size) const {
    Vector2 sizeDelta = child.sizeDelta();
    float& own = axis == 0 ? sizeDelta.x : sizeDelta.y;
    // Writing the size walks the child's whole subtree, so an equal size is left alone.
    if (own != size) {
        own = size;
        child.SetSizeDelta(sizeDelta);
    }
    Vector2 anchored = child.AnchoredPositionIn(PassArea());
    const Vector2 pivot = child.pivot();
    if (axis == 0) {
        anchored.x = offset + pivot.x * size;
    } else {
        // Offsets run down while y runs up: offset 10, size 40 and pivot 0.5 give -(10 + 20) =
        // -30.
        anchored.y = -(offset + (1.0f - pivot.y) * size);
    }
    child.SetAnchoredPositionIn(PassArea(), anchored);
}

}  // namespace Engine
