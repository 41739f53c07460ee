/*
 * Works out a column count, then turns each child's index into a column and row and places it in a
 * cell of fixed size. Both passes ask for the count again, so it follows the current children and
 * width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayoutGroup::SetConstraintCount(int value) {
    if (value < 1) throw std::invalid_argument("GridLayoutGroup: the constraint count must be at least 1");
    constraintCount_ = value;
}

int GridLayoutGroup::ColumnCount(int childCount) {
    switch (constraint_) {
        case Constraint::FixedColumnCount: return constraintCount_;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            return std::max(1, (childCount + constraintCount_ - 1) / constraintCount_);
        case Constraint::Flexible: break;
    }
    const float width = OwnRect().size().x - padding().left - padding().right;
    const float step = cellSize_.x + spacing_.x;
    // The negated test also sends a NaN step here, before the division.
    if (!(step > 0.0f)) return 1;
    // The last column needs no gap after it: width 320, cells 100 and spacing 10 give 330 / 110 =
    // 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / step)));
}

void GridLayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children) {
    const int columns = ColumnCount(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        if (axis == 0) {
            PlaceAlongAxis(*children[i], 0, padding().left + column * (cellSize_.x + spacing_.x), cellSize_.x);
        } else {
            PlaceAlongAxis(*children[i], 1, padding().top + row * (cellSize_.y + spacing_.y), cellSize_.y);
        }
    }
}

}  // namespace Engine
