/*
 * Shows a window of items through a small pool of row elements. Child row r shows item first_ + r
 * for the first shownRows_ children; later children are spares that ShowsChild hides. Scrolling
 * and capacity changes move the window and then re-fill, which clamps it to the current item count
 * and binds the shown rows again.
 */
#include "engine/docui/ListView.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace Engine::DocUi {

ListView::ListView() : VisualElement(ElementKind::ListView) {}

int ListView::itemsCount() const { return count_ ? std::max(0, count_()) : 0; }

void ListView::RefreshItems() {
    const int count = itemsCount();
    // With 10 items and room for 4 the first item is at most 6; with 3 items it is 0 and 3 rows
    // show.
    first_ = std::clamp(first_, 0, std::max(0, count - capacity_));
    shownRows_ = std::min(capacity_, count - first_);
    const auto& rows = HierarchyChildren();
    // Rows are only added, never removed, so a list that shrinks and grows again reuses them.
    while (static_cast<int>(rows.size()) < shownRows_) {
        std::shared_ptr<VisualElement> row = makeItem ? makeItem() : nullptr;
        if (!row) row = std::make_shared<VisualElement>();
        HierarchyAdd(std::move(row));
    }
    if (!bindItem) return;
    for (int r = 0; r < shownRows_; ++r) {
        // Taken each time: a bind may not change the rows, but must not make this read freed memory.
        const std::shared_ptr<VisualElement> row = HierarchyChildren()[static_cast<std::size_t>(r)];
        try {
            bindItem(*row, first_ + r);
        } catch (const std::exception& error) {
            Log::Exception(error, "ListView bindItem " + std::to_string(first_ + r));
        }
    }
}

void ListView::ScrollToItem(int index) {
    const int count = itemsCount();
    if (count == 0) return;
    if (index < 0 || index >= count) index = count - 1;
    // Moves the window only as far as needed: with room for 4 starting at 0, item 9 makes the
    // first item 6, so items 6 to 9 show.
    if (index < first_) first_ = index;
    else if (index >= first_ + capacity_) first_ = index - std::max(1, capacity_) + 1;
    RefreshItems();
}

void ListView::ScrollRows(int rows) {
    first_ = std::max(0, first_ + rows);
    RefreshItems();
}

int ListView::IndexOfRow(const VisualElement& row) const {
    const auto& rows = HierarchyChildren();
    for (int r = 0; r < shownRows_ && r < static_cast<int>(rows.size()); ++r)
        if (rows[static_cast<std::size_t>(r)].get() == &row) return first_ + r;
    return -1;
}

void ListView::SetRowCapacity(int rows) {
    rows = std::max(0, rows);
    if (rows == capacity_) return;
    capacity_ = rows;
    RefreshItems();
}

void ListView::DropLeadingRows(int rows) {
    // At least one shown row stays, however many are to go.
    rows = std::clamp(rows, 0, std::max(0, shownRows_ - 1));
    for (int r = 0; r < rows; ++r) {
        const std::shared_ptr<VisualElement> row = HierarchyChildren().front();
        row->RemoveFromHierarchy();
        // Re-adding at the end keeps row order and item order in step: dropping 2 of rows showing
        // 6 to 9 leaves 8 and 9 in front.
        HierarchyAdd(row);
    }
    first_ += rows;
    shownRows_ -= rows;
}

bool ListView::ShowsChild(const VisualElement& child) const { return IndexOfRow(child) >= 0; }

}  // namespace Engine::DocUi
