#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

enum class SelectionType { None, Single };

// A virtualised list: only the rows the view holds exist, made by `makeItem`
// and filled by `bindItem` (row, item index). Its scroll position counts in
// items, so a re-fill costs the visible rows whatever the item count. The
// items source is a count read at every re-fill.
class ListView : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::ListView;
    ListView();

    std::function<std::shared_ptr<VisualElement>()> makeItem;
    std::function<void(VisualElement&, int)> bindItem;
    void SetItemsSource(std::function<int()> count) { count_ = std::move(count); }
    int itemsCount() const;
    // Height a row is counted with when deciding how many rows the view holds.
    float fixedItemHeight = 22.0f;
    // Rows take the height their content needs rather than the fixed one.
    bool dynamicItemHeight = false;
    SelectionType selectionType = SelectionType::None;

    // Re-binds the visible rows now (a bind that throws is logged; the others go on).
    void RefreshItems();
    // Brings the item into view; -1 is the last. Re-fills.
    void ScrollToItem(int index);
    // Item ids are their indexes.
    void ScrollToItemById(int id) { ScrollToItem(id); }
    // Moves the first visible item by `rows` (held inside the list); re-fills.
    void ScrollRows(int rows);
    int firstVisibleIndex() const { return first_; }
    int visibleRowCapacity() const { return capacity_; }
    // The item index a row shows, or -1 for an element that is no shown row.
    int IndexOfRow(const VisualElement& row) const;

    // The layout tells how many rows the view holds; a new number re-fills.
    void SetRowCapacity(int rows);
    // Whether the last item is among the shown rows.
    bool ShowsEnd() const { return shownRows_ > 0 && first_ + shownRows_ >= itemsCount(); }
    int shownRowCount() const { return shownRows_; }
    // Rows taller than counted: the layout lets the first `rows` shown rows go
    // (they stay bound, as spare rows), so the last item stays in view. No re-fill.
    void DropLeadingRows(int rows);

    bool ShowsChild(const VisualElement& child) const override;
    std::string_view TypeName() const override { return "ListView"; }

private:
    std::function<int()> count_;
    int first_ = 0;
    int capacity_ = 0;
    int shownRows_ = 0;
};

}  // namespace Engine::DocUi
