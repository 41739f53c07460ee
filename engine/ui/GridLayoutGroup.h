#pragma once
#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filled row by row from the top left. The
// column count is fixed, follows from a fixed row count, or (flexible) is as
// many cells as fit in the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 value) { cellSize_ = value; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 value) { spacing_ = value; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint value) { constraint_ = value; }
    int constraintCount() const { return constraintCount_; }
    // At least 1; other values throw std::invalid_argument.
    void SetConstraintCount(int value);

    int ColumnCount(int childCount);

protected:
    void ArrangeAxis(int axis, const std::vector<RectTransform*>& children) override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
