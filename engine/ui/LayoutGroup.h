#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children of its object in order, from the top-left corner
// inside the padding. Layout runs at the end of every frame in two passes,
// horizontal then vertical; a subclass may override a pass (to size its cells
// first) and call the base. LayoutRebuilder runs a rebuild at once.
class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset value) { padding_ = value; }

    void Rebuild();
    virtual void SetLayoutHorizontal();
    virtual void SetLayoutVertical();

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // axis 0 is x, 1 is y; offsets run right and down from the top-left corner.
    virtual void ArrangeAxis(int axis, const std::vector<RectTransform*>& children) = 0;
    // Puts a child's edge at `offset` from the top-left corner along the axis.
    void PlaceAlongAxis(RectTransform& child, int axis, float offset, float size) const;
    // A child's size, as its size() reads it, within this pass's rectangle.
    Vector2 ChildSize(const RectTransform& child) const;
    RectTransform& OwnRect();

private:
    std::vector<RectTransform*>& Children();
    // The pass's own rectangle, read once: placing a child changes only the child.
    void BeginPass();
    const Rect* PassArea() const { return hasPassArea_ ? &passArea_ : nullptr; }

    RectOffset padding_;
    std::vector<RectTransform*> children_;
    Rect passArea_;
    bool hasPassArea_ = false;
};

}  // namespace Engine
