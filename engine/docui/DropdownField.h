#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A labelled choice among texts; a new selection raises the chosen text.
class DropdownField : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Dropdown;
    DropdownField(std::string labelText, std::vector<std::string> choiceList, int selected = -1);

    std::string label;
    const std::vector<std::string>& choices() const { return choices_; }
    int index() const { return index_; }
    // The selected text, empty without a selection.
    std::string value() const;
    // Out-of-range indexes select nothing.
    void SetIndex(int newIndex);
    // Selects the choice with this text; false when there is none.
    bool SetValue(const std::string& text);
    void SetIndexWithoutNotify(int newIndex);
    bool SetValueWithoutNotify(const std::string& text);
    // Whether its list of choices is open (a tap opened it).
    bool isOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    Event<const std::string&>& valueChanged() { return valueChanged_; }

    std::string_view TypeName() const override { return "DropdownField"; }
    std::string Describe() const override { return "\"" + label + "\" = \"" + value() + "\""; }

private:
    std::vector<std::string> choices_;
    int index_ = -1;
    bool open_ = false;
    Event<const std::string&> valueChanged_;
};

}  // namespace Engine::DocUi
