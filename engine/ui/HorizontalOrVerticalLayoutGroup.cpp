/*
 * Places children in a line: the running offset applies only along the main axis, while across it
 * each child starts at the padding and keeps its own size.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children) {
    const float start = axis == 0 ? padding().left : padding().top;
    float offset = start;
    for (RectTransform* child : children) {
        const Vector2 size = ChildSize(*child);
        const float extent = axis == 0 ? size.x : size.y;
        PlaceAlongAxis(*child, axis, axis == mainAxis_ ? offset : start, extent);
        offset += extent + spacing_;
    }
}

}  // namespace Engine
