/*
 * Checks where row, column and grid layout groups put the children of one 600 by 400 panel. Each
 * test gives the panel a group and some children, lets the layout run, either at the end of a
 * frame or by a forced rebuild, and compares offsets taken from world corners. Halfway through,
 * the first group is disabled and another takes over the same children, so that only one group
 * arranges them at a time.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

// Cells that fill the width with a fixed number per line, sized at each
// vertical pass (the way a game grid extends the base).
class FillWidthGrid final : public GridLayoutGroup {
public:
    int perLine = 3;
    void SetLayoutVertical() override {
        // The cells share what padding and gaps leave: with 20 on both sides and gaps of 10, 600 -
        // 20 - 20 - 2 * 10 = 540, so 180 each.
        const float width = OwnRect().size().x - padding().left - padding().right - spacing().x * (perLine - 1);
        SetCellSize({width / perLine, width / perLine});
        SetConstraint(Constraint::FixedColumnCount);
        SetConstraintCount(perLine);
        // Column places depend on the cell size just set, so the horizontal pass is run again
        // before the vertical one.
        GridLayoutGroup::SetLayoutHorizontal();
        GridLayoutGroup::SetLayoutVertical();
    }
};

class LayoutGroupTest : public ::testing::Test, public UiFixture {
protected:
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& panel = MakeElement("Panel", canvas.transform(), {0, 0}, {600, 400}, false);

    // Offset of a child's top-left corner from the panel's top-left corner.
    Vector2 TopLeftOf(GameObject& child) {
        const auto corners = child.GetComponent<RectTransform>()->GetWorldCorners();
        const auto panelCorners = panel.GetComponent<RectTransform>()->GetWorldCorners();
        // World y grows upwards, so y is subtracted the other way round to give a distance down.
        return {corners[1].x - panelCorners[1].x, panelCorners[1].y - corners[1].y};
    }
};

TEST_F(LayoutGroupTest, HorizontalAndVerticalPlaceChildrenInOrder) {
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10, 0, 5, 0});
    row.SetSpacing(20);
    GameObject& a = MakeElement("A", panel.transform(), {0, 0}, {100, 50});
    GameObject& hidden = MakeElement("Hidden", panel.transform(), {0, 0}, {100, 50});
    GameObject& b = MakeElement("B", panel.transform(), {0, 0}, {60, 80});
    hidden.SetActive(false);
    world.StepFrame();  // layout runs at the end of the frame
    EXPECT_EQ(TopLeftOf(a), (Vector2{10, 5}));
    // 10 of padding + 100 for A + 20 of spacing; the inactive child takes neither width nor a gap.
    EXPECT_EQ(TopLeftOf(b), (Vector2{130, 5}));

    row.SetEnabled(false);
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(4);
    RectTransform& panelRect = *panel.GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(panelRect);
    EXPECT_EQ(TopLeftOf(a), (Vector2{0, 0}));
    // A's height of 50 plus the spacing of 4.
    EXPECT_EQ(TopLeftOf(b), (Vector2{0, 54}));
}

TEST_F(LayoutGroupTest, GridWrapsRowsAndSubclassSizesCells) {
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({150, 100});
    grid.SetSpacing({10, 10});
    std::vector<GameObject*> cells;
    // Made 1 x 1, so the size checked below can only come from the grid.
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeElement("Cell", panel.transform(), {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetComponent<RectTransform>());
    // 600 wide fits 3 cells of 150 with 10 between (4 would need 630).
    EXPECT_EQ(TopLeftOf(*cells[2]), (Vector2{320, 0}));
    EXPECT_EQ(TopLeftOf(*cells[3]), (Vector2{0, 110}));
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->size(), (Vector2{150, 100}));
    EXPECT_THROW(grid.SetConstraintCount(0), std::invalid_argument);

    grid.SetEnabled(false);
    auto& fill = panel.AddComponent<FillWidthGrid>();
    fill.SetPadding({20, 20, 0, 0});
    fill.SetSpacing({10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel.GetComponent<RectTransform>());
    EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->size(), (Vector2{180, 180}));
    // The fifth cell is second in the second row: x = 20 + 180 + 10, y = 180 + 10.
    EXPECT_EQ(TopLeftOf(*cells[4]), (Vector2{210, 190}));
}

}  // namespace
}  // namespace Engine::UiTest
