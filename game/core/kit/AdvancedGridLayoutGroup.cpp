/*
 * Derives the grid's cell size from its current width, and does so again before either layout pass
 * hands over to the base class.
 */
#include "game/core/kit/AdvancedGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game {

Engine::Vector2 AdvancedGridLayoutGroup::CellSizeForWidth() {
    // A count below 1 is treated as 1, which keeps the division below defined.
    const int perLine = std::max(1, static_cast<int>(cellsPerLine));
    // There is one gap fewer than cells: a width of 430 with 4 cells, padding 10 a side and
    // spacing 10 leaves 380, so each cell is 95 wide.
    const float width = OwnRect().size().x - padding().left - padding().right -
                        spacing().x * static_cast<float>(perLine - 1);
    const float cell = width / static_cast<float>(perLine);
    return {cell, aspectRatio * cell};
}

void AdvancedGridLayoutGroup::SetLayoutHorizontal() {
    SetCellSize(CellSizeForWidth());
    GridLayoutGroup::SetLayoutHorizontal();
}

void AdvancedGridLayoutGroup::SetLayoutVertical() {
    SetCellSize(CellSizeForWidth());
    GridLayoutGroup::SetLayoutVertical();
}

}  // namespace Game
