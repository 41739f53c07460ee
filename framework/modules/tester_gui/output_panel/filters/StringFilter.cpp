/*
 * Extends the base sub-panel with a free text and its own switch. Typing drives the switch, and
 * the text joins the configured strings whenever the selection is rebuilt. The base controls are
 * created first, since the handlers here hook into its "Enabled" toggle.
 */
#include "framework/modules/tester_gui/output_panel/filters/StringFilter.h"

namespace Lumora::TesterGUI::Output {

using Engine::DocUi::Length;

std::vector<std::string> StringFilter::GetFilterOptions() {
    std::vector<std::string> texts;
    if (!config) return texts;
    // Empty configured strings are skipped, so they get no toggle.
    for (const auto& text : config->settings.predefinedFilters)
        if (!text.empty()) texts.push_back(text);
    return texts;
}

// A detached toggle: it has no callback, starts off and does not affect the selection.
std::shared_ptr<Engine::DocUi::Toggle> StringFilter::GetToggleFor(const std::string& item) const {
    return factory->GetToggle(item, nullptr, false);
}

std::shared_ptr<Engine::DocUi::VisualElement> StringFilter::GetVisualElement() {
    FilterSubFoldout::GetVisualElement();
    content->SetText(label);
    customText = std::make_shared<Configuration::StringParam>(CustomFilterKey);
    std::weak_ptr<StringFilter> self = WeakSelf<StringFilter>();
    useCustomToggle = factory->GetToggle(
        "Use Custom Filter",
        [self](bool) {
            auto panel = self.lock();
            if (!panel) return;
            panel->RebuildCurrentFilter();
            panel->onChanged.Invoke();
        },
        false);
    useCustomToggle->style.left = Length::Pixels(4.0f);
    useCustomToggle->SetEnabled(false);
    // The stored text fills the field, but the switch above starts off, so it does not filter
    // until the switch is turned on or the text is edited.
    customField = std::make_shared<Engine::DocUi::TextField>("Custom:", customText->Value());
    customField->SetEnabled(false);
    customField->valueChanged().Add([self](const std::string&, const std::string& text) {
        auto panel = self.lock();
        if (!panel) return;
        // Switching "Use Custom Filter" announces itself; an equal state does not.
        const bool wasOn = panel->useCustomToggle->value();
        // Typing "e" into an empty field turns the switch on, and its own handler rebuilds and
        // announces. Extending it to "er" leaves the switch on, so the branch below must do that
        // work. Clearing the field turns the switch off.
        panel->useCustomToggle->SetValue(!text.empty());
        if (wasOn == panel->useCustomToggle->value()) {
            panel->RebuildCurrentFilter();
            panel->onChanged.Invoke();
        }
        panel->customText->SetValue(text);
    });
    content->Add(useCustomToggle);
    content->Add(customField);
    enableToggle->valueChanged().Add([self](bool value) {
        auto panel = self.lock();
        if (!panel) return;
        panel->useCustomToggle->SetEnabled(value);
        panel->customField->SetEnabled(value);
    });
    return content;
}

// The base calls this while building, before the custom controls are made, hence the null checks.
// The custom text comes last and is dropped if it equals a selected option.
void StringFilter::RebuildCurrentFilter() {
    FilterSubFoldout::RebuildCurrentFilter();
    if (useCustomToggle && customField && useCustomToggle->value() && !customField->value().empty())
        AppendUnique(customField->value());
}

}  // namespace Lumora::TesterGUI::Output
