#pragma once
#include "engine/ui/GridLayoutGroup.h"

#include <cstdint>

namespace Game {

// A grid whose cells fill the width with `cellsPerLine` cells a line, each
// `aspectRatio` times as high as it is wide.
class AdvancedGridLayoutGroup : public Engine::GridLayoutGroup {
public:
    AdvancedGridLayoutGroup() = default;
    AdvancedGridLayoutGroup(const AdvancedGridLayoutGroup&) = default;

    std::int32_t cellsPerLine = 1;
    float aspectRatio = 1.0f;

    // The cell for the current width, padding and spacing.
    Engine::Vector2 CellSizeForWidth();

    // The cell size follows the width before each pass places the cells.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace Game
