/*
 * Keeps a selection as an index into the choices, with -1 for none. Selecting by text looks up the
 * index and goes through the index setters, so range checks and the change event sit in one place.
 */
#include "engine/docui/DropdownField.h"

#include <algorithm>

namespace Engine::DocUi {

DropdownField::DropdownField(std::string labelText, std::vector<std::string> choiceList, int selected)
    : VisualElement(ElementKind::Dropdown), label(std::move(labelText)), choices_(std::move(choiceList)) {
    if (selected >= 0 && selected < static_cast<int>(choices_.size())) index_ = selected;
}

std::string DropdownField::value() const { return index_ >= 0 ? choices_[static_cast<std::size_t>(index_)] : std::string(); }

void DropdownField::SetIndex(int newIndex) {
    if (newIndex < 0 || newIndex >= static_cast<int>(choices_.size())) newIndex = -1;
    // Compared after the range check, so an invalid index with nothing selected raises no event.
    if (newIndex == index_) return;
    index_ = newIndex;
    // The text is a temporary, so a listener that needs it later must copy it.
    valueChanged_.Invoke(value());
}

void DropdownField::SetIndexWithoutNotify(int newIndex) {
    index_ = newIndex >= 0 && newIndex < static_cast<int>(choices_.size()) ? newIndex : -1;
}

bool DropdownField::SetValueWithoutNotify(const std::string& text) {
    auto it = std::find(choices_.begin(), choices_.end(), text);
    if (it == choices_.end()) return false;
    SetIndexWithoutNotify(static_cast<int>(it - choices_.begin()));
    return true;
}

bool DropdownField::SetValue(const std::string& text) {
    // With duplicate texts the first one is selected.
    auto it = std::find(choices_.begin(), choices_.end(), text);
    if (it == choices_.end()) return false;
    SetIndex(static_cast<int>(it - choices_.begin()));
    return true;
}

}  // namespace Engine::DocUi
