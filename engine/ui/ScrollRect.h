#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

// A window (the viewport, by default its own rectangle) onto a larger
// content rectangle. The normalised position says how far the content is
// scrolled: x 0 shows its left edge and 1 its right edge, y 0 its bottom and 1
// its top. Dragging is not simulated; code and tests scroll it.
class ScrollRect final : public Component {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    SceneEvent<Vector2> onValueChanged;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2{}; }

private:
    struct Extent {
        Vector2 viewMin, viewSize, contentMin, contentSize;
    };
    bool Measure(Extent& extent) const;
    void SetAxis(int axis, float value);

    bool horizontal_ = true;
    bool vertical_ = true;
    Vector2 velocity_;
};

}  // namespace Engine
