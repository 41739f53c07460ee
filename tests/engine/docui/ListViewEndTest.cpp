/*
 * Checks that a list whose rows take their own heights can be scrolled to its end without cutting
 * off the last row or growing its parent. The first layout pass gives the list its size, the
 * scroll asks for the last item, and the second pass places the rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace Engine::DocUiTesting {
namespace {

class ListViewEndTest : public ::testing::Test, public DocumentFixture {};

TEST_F(ListViewEndTest, ARowsOwnHeightListKeepsItsLastRowInViewWithinTheRoomItIsGiven) {
    auto& document = Show("Console", R"({"elements": [{"name": "column", "style": {"height": 400}, "children": [
        {"name": "grow", "style": {"flexGrow": 1}, "children": [{"kind": "ListView", "name": "lines", "style": {"height": "100%"}}]},
        {"name": "below", "style": {"height": 20}}]}]})");
    auto& list = dynamic_cast<DocUi::ListView&>(*document.rootVisualElement()->Q("lines"));
    list.dynamicItemHeight = true;
    list.makeItem = [] { return std::make_shared<DocUi::Label>(); };
    // Every third line wraps over several lines.
    list.bindItem = [](DocUi::VisualElement& row, int index) {
        // Indexes divisible by three get 400 extra letters; 199 is not one of them, so the last
        // row is short while 198 just above it is tall.
        dynamic_cast<DocUi::Label&>(row).text = "item " + std::to_string(index) + (index % 3 == 0 ? std::string(400, 'w') : "");
    };
    list.SetItemsSource([] { return 200; });
    LayOut();
    list.ScrollToItem(-1);
    LayOut();
    const auto& rows = list.HierarchyChildren();
    ASSERT_GT(list.shownRowCount(), 0);
    // The last shown row is found by shownRowCount, as the list may hold more rows than it shows.
    const auto& last = *rows[static_cast<std::size_t>(list.shownRowCount() - 1)];
    EXPECT_EQ(list.IndexOfRow(last), 199);
    EXPECT_TRUE(last.InView());
    EXPECT_LE(last.layout().y + last.layout().height, list.layout().y + list.layout().height + 0.01f);
    EXPECT_LT(list.shownRowCount(), list.visibleRowCapacity()) << "tall rows: fewer than counted fit";
    // The rows do not push the list's parent: what lies below keeps its place.
    const auto& grow = *document.rootVisualElement()->Q("grow");
    EXPECT_NEAR(document.rootVisualElement()->Q("below")->layout().y, grow.layout().y + grow.layout().height, 0.01f);
    // The column is 400 high: 20 for below leaves 380 for grow, and the list takes 100% of that.
    EXPECT_NEAR(grow.layout().height + document.rootVisualElement()->Q("below")->layout().height,
                document.rootVisualElement()->Q("column")->layout().height, 0.01f);
}

}  // namespace
}  // namespace Engine::DocUiTesting
