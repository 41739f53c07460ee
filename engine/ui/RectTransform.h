#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The rectangle of an interface element, laid out in its parent's rectangle.
// Anchors are fractions of the parent rectangle; the pivot is a fraction of
// this one. The object's Transform keeps the actual local position, so moving
// the Transform moves the element and anchoredPosition reads it back:
//   reference = parentRect.min + lerp(anchorMin, anchorMax, pivot) * parentSize
//   localPosition.xy = reference + anchoredPosition
//   size = (anchorMax - anchorMin) * parentSize + sizeDelta
// Resizing a rectangle keeps its children's anchored positions, so children
// anchored to an edge follow that edge.
class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The same with the parent's rectangle known (its rect(), null without
    // one): a layout group places all its children in one.
    Vector2 AnchoredPositionIn(const Rect* parentArea) const;
    void SetAnchoredPositionIn(const Rect* parentArea, Vector2 value);
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left / upper-right corner relative to its anchors; setting one
    // keeps the opposite corner where it is.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The same for a parent of this size (zero without a parent rectangle):
    // a walk down the tree knows it and saves going up again.
    Rect RectWithin(Vector2 parentSize) const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The corners of `local`, a rectangle in this element's space, in world space.
    std::array<Vector3, 4> WorldCornersOf(Rect local) const;
    // True when the world point (x, y) lies inside the rectangle as placed in
    // the world (rotation and scale included).
    bool ContainsWorldPoint(Vector2 point) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

private:
    Vector2 ReferencePoint() const;
    Vector2 ReferencePointIn(const Rect* parentArea) const;
    template <class Change>
    void ChangeRect(Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Engine
