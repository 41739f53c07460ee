/*
 * Declares one shared arrangement for rows and columns, which differ only in the main axis their
 * constructors pass to the base. Both passes run the same ArrangeAxis, which compares the pass's
 * axis with that stored one.
 */
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children one after another along one axis, each at its own size, with
// `spacing` between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float value) { spacing_ = value; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void ArrangeAxis(int axis, const std::vector<RectTransform*>& children) override;

private:
    // 0 runs along x, 1 along y. There is no setter, so a group keeps its direction once
    // constructed.
    int mainAxis_;
    float spacing_ = 0.0f;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace Engine
