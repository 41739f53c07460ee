/*
 * Derives an element's rectangle and position from its anchors, pivot and size delta. The position
 * is kept in the transform's local position; the anchored position is that minus a reference point
 * in the parent's rectangle. A changed rectangle moves the reference points of what lies below, so
 * the setters of anchors, pivot and size go through ChangeRect, which notes the anchored
 * positions, makes the change and writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ReferencePoint() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vector2{};
    const Rect area = parent->rect();
    return ReferencePointIn(&area);
}

// The point lies between the anchors at the pivot's share: anchors 0 and 1 with pivot 0.5 give
// 0.5, and a parent area from x -50 with width 100 gives -50 + 50 = 0. Without a parent area,
// anchored and local positions are the same.
Vector2 RectTransform::ReferencePointIn(const Rect* parentArea) const {
    if (parentArea == nullptr) return Vector2{};
    const Rect& area = *parentArea;
    const Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {area.x + anchor.x * area.width, area.y + anchor.y * area.height};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - ReferencePoint();
}

Vector2 RectTransform::AnchoredPositionIn(const Rect* parentArea) const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - ReferencePointIn(parentArea);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) {
        SetAnchoredPositionIn(nullptr, value);
        return;
    }
    const Rect area = parent->rect();
    SetAnchoredPositionIn(&area, value);
}

void RectTransform::SetAnchoredPositionIn(const Rect* parentArea, Vector2 value) {
    Transform& own = transform();
    const Vector2 reference = ReferencePointIn(parentArea);
    const Vector3 local = own.localPosition();
    // Only x and y come from the anchored position; the local depth is kept.
    own.SetLocalPosition({reference.x + value.x, reference.y + value.y, local.z});
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const RectTransform* parent = parentRect()) parentSize = parent->size();
    return RectWithin(parentSize);
}

// The result is relative to the pivot, which sits at its origin. Anchors 0 and 1, parent width 200
// and size delta -20 give width 180; with pivot 0.5 it starts at x = -90.
Rect RectTransform::RectWithin(Vector2 parentSize) const {
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

namespace {
struct Kept {
    RectTransform* rect;
    Vector2 anchored;
};
using KeptAnchorList = std::vector<Kept, Detail::RecyclingAllocator<Kept>>;
void KeepChildren(const Transform& parent, KeptAnchorList& kept) {
    for (Transform* child : parent.children()) {
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) {
            kept.push_back({childRect, childRect->anchoredPosition()});
        }
        // Goes on below children without a RectTransform too, and to every depth, since stretched
        // elements pass a size change further down.
        KeepChildren(*child, kept);
    }
}
}  // namespace

template <class Change>
void RectTransform::ChangeRect(Change&& change) {
    // We and every element below keep our anchored positions across the change.
    const Vector2 own = anchoredPosition();
    // With no children there is nothing else to keep, so the list is skipped.
    if (transform().childCount() == 0) {
        change();
        SetAnchoredPosition(own);
        return;
    }
    KeptAnchorList kept;  // in recycled memory: tweens change rects every frame
    // Must run before the change: afterwards the anchored positions would be read against the new
    // reference points.
    KeepChildren(transform(), kept);
    change();
    SetAnchoredPosition(own);
    for (const Kept& k : kept) k.rect->SetAnchoredPosition(k.anchored);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    ChangeRect([&] { anchorMin_ = value; });
}
void RectTransform::SetAnchorMax(Vector2 value) {
    ChangeRect([&] { anchorMax_ = value; });
}
void RectTransform::SetPivot(Vector2 value) {
    ChangeRect([&] { pivot_ = value; });
}
void RectTransform::SetSizeDelta(Vector2 value) {
    ChangeRect([&] { sizeDelta_ = value; });
}

// Measures the lower corner from the anchors: anchored 10, size delta 40 and pivot 0.5 give 10 -
// 20 = -10, and offsetMax then gives 30.
Vector2 RectTransform::offsetMin() const {
    const Vector2 at = anchoredPosition();
    return {at.x - sizeDelta_.x * pivot_.x, at.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 at = anchoredPosition();
    return {at.x + sizeDelta_.x * (1.0f - pivot_.x), at.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // The opposite corner is read first, because the new size would shift it. From offsets -10 and
    // 30, a new minimum of 0 gives size 30 and, with pivot 0.5, anchored position 15.
    const Vector2 max = offsetMax();
    const Vector2 size{max.x - value.x, max.y - value.y};
    SetSizeDelta(size);
    SetAnchoredPosition({value.x + size.x * pivot_.x, value.y + size.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 min = offsetMin();
    const Vector2 size{value.x - min.x, value.y - min.y};
    SetSizeDelta(size);
    // Comes after the size, since SetSizeDelta puts the old anchored position back.
    SetAnchoredPosition({min.x + size.x * pivot_.x, min.y + size.y * pivot_.y});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const { return WorldCornersOf(rect()); }

std::array<Vector3, 4> RectTransform::WorldCornersOf(Rect r) const {
    // Corners go round the rectangle from the bottom left; ContainsWorldPoint needs neighbours to
    // be adjacent here.
    std::array<Vector3, 4> corners{Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
                                   Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
    transform().TransformPoints(corners);
    return corners;
}

// Compares x and y only, ignoring depth. A point on an edge has a zero cross product there and
// counts as inside.
bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const auto corners = GetWorldCorners();
    // Inside a convex quad: the same side of every edge (either winding).
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0.0f) anyPositive = true;
        if (cross < 0.0f) anyNegative = true;
    }
    // The cross product of the diagonals is zero for a rectangle collapsed to a line or point,
    // where the edge test alone could accept points outside it.
    const float area = (corners[2].x - corners[0].x) * (corners[1].y - corners[3].y) -
                       (corners[2].y - corners[0].y) * (corners[1].x - corners[3].x);
    return !(anyPositive && anyNegative) && area != 0.0f;
}

}  // namespace Engine
