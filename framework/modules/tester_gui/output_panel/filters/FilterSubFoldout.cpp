/*
 * Builds the controls shared by the filter sub-panels and derives the selection from them. A click
 * updates state, rebuilds currentFilter and only then invokes onChanged, so listeners read the new
 * selection. Handlers hold the panel weakly, because it owns the toggles that carry them.
 */
#include "framework/modules/tester_gui/output_panel/filters/FilterSubFoldout.h"

#include <algorithm>

namespace Lumora::TesterGUI::Configuration {

std::shared_ptr<Engine::DocUi::VisualElement> FilterSubFoldout::GetVisualElement() {
    content = factory->GetSubFoldout(Name());
    options = GetFilterOptions();
    std::weak_ptr<FilterSubFoldout> self = weak_from_this();
    enableToggle = factory->GetToggle(
        "Enabled",
        [self](bool value) {
            auto panel = self.lock();
            if (!panel) return;
            panel->enabled = value;
            for (const auto& toggle : panel->createdToggles) toggle->SetEnabled(value);
            panel->RebuildCurrentFilter();
            panel->onChanged.Invoke();
        },
        false);
    content->Add(enableToggle);
    content->Add(factory->GetLabel("Filters:"));
    createdToggles.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Adding the name keeps equal options of different kinds apart, as in "ErrorCustom colors"
        // and "ErrorPreconfigured Filters".
        auto stored = std::make_shared<BoolParam>(options[i] + Name(), defaultFilterValue);
        auto toggle = factory->GetToggle(
            options[i],
            [self, i, stored](bool value) {
                auto panel = self.lock();
                if (!panel) return;
                panel->OnOptionChanging(i, value);
                stored->SetValue(value);
                panel->RebuildCurrentFilter();
                panel->onChanged.Invoke();
            },
            stored->Value());
        // Matches the "Enabled" toggle, which starts off.
        toggle->SetEnabled(false);
        createdToggles.push_back(toggle);
        content->Add(toggle);
    }
    // The first selection is built without announcing it; as a virtual call it also reaches an
    // override before that override's own controls exist.
    RebuildCurrentFilter();
    return content;
}

void FilterSubFoldout::RebuildCurrentFilter() {
    currentFilter.clear();
    // Reads the toggles rather than the stored values, so the toggles decide what is selected.
    for (std::size_t i = 0; i < createdToggles.size() && i < options.size(); ++i)
        if (createdToggles[i]->value()) AppendUnique(options[i]);
}

void FilterSubFoldout::AppendUnique(const std::string& text) {
    if (std::find(currentFilter.begin(), currentFilter.end(), text) == currentFilter.end()) currentFilter.push_back(text);
}

}  // namespace Lumora::TesterGUI::Configuration
