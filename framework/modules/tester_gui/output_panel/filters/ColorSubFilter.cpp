/*
 * Builds the colour sub-panel on top of the base one and writes its toggle states into the shared
 * configuration. The filter texts become the base class's options, and the same texts, read back
 * from the toggle labels, lead to the configuration entries again. The base must therefore build
 * its toggles before swatches are added.
 */
#include "framework/modules/tester_gui/output_panel/filters/ColorSubFilter.h"

#include <algorithm>

#include "framework/modules/foundation/Log.h"

namespace Lumora::TesterGUI::Output {

using Engine::DocUi::Length;

std::vector<std::string> ColorSubFilter::GetFilterOptions() {
    std::vector<std::string> texts;
    if (!config) {
        Log::Error("[TesterGUI] no config");
        return texts;
    }
    for (const auto& filter : config->settings.colorFilters) texts.push_back(filter.filterString);
    return texts;
}

// Returns a pointer into the configuration's own list, so writes through it change the settings;
// do not keep it across a change to that list. For duplicate texts the first entry wins.
Configuration::ColorFilterConfiguration* ColorSubFilter::FilterFor(const std::string& text) const {
    if (!config) return nullptr;
    auto& filters = config->settings.colorFilters;
    auto found = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.filterString == text; });
    return found != filters.end() ? &*found : nullptr;
}

std::shared_ptr<Engine::DocUi::VisualElement> ColorSubFilter::GetVisualElement() {
    FilterSubFoldout::GetVisualElement();
    // Returns before any handler is attached, so the handler below is registered only when a
    // configuration with filters exists.
    if (!config || config->settings.colorFilters.empty()) {
        content->Add(factory->GetLabel("No color filtering presets found."));
        content->Add(factory->GetLabel("Please add color filters in config node"));
        enableToggle->style.display = Engine::DocUi::Display::None;
        return content;
    }
    // The panel owns the toggle that holds this handler, so a strong reference would form a cycle.
    // WeakSelf needs the panel to be owned by a shared_ptr already.
    std::weak_ptr<ColorSubFilter> self = WeakSelf<ColorSubFilter>();
    enableToggle->valueChanged().Add([self](bool value) {
        auto panel = self.lock();
        if (!panel) return;
        const auto& filters = panel->config->settings.colorFilters;
        const bool any = std::any_of(filters.begin(), filters.end(), [](const auto& f) { return f.enabled; });
        for (const auto& toggle : panel->createdToggles) toggle->SetEnabled(value);
        // Switching on with every colour filter off leaves enabled false, although the option
        // toggles become usable.
        panel->enabled = value && any;
        panel->config->enableColorFiltering = value && any;
        panel->onChanged.Invoke();
    });
    for (const auto& toggle : createdToggles) {
        auto* filter = FilterFor(toggle->label);
        if (filter == nullptr) continue;
        auto swatch = std::make_shared<Engine::DocUi::VisualElement>();
        swatch->style.position = Engine::DocUi::Position::Absolute;
        swatch->style.width = Length::Pixels(SwatchWidth);
        swatch->style.top = Length::Pixels(1.0f);
        swatch->style.bottom = Length::Pixels(1.0f);
        swatch->style.left = Length::Pixels(2.0f);
        swatch->style.backgroundColor = filter->color.ToColor();
        toggle->Add(swatch);
        toggle->style.paddingLeft = Length::Pixels(20.0f);
        // Carries the toggle's initial, possibly stored, state into the configuration, which
        // otherwise would change only on a click.
        filter->enabled = toggle->value();
    }
    return content;
}

// The base class calls this before it stores the value and invokes onChanged. An index without a
// toggle, or a text without a filter, is ignored.
void ColorSubFilter::OnOptionChanging(std::size_t option, bool value) {
    if (option >= createdToggles.size()) return;
    if (auto* filter = FilterFor(createdToggles[option]->label)) filter->enabled = value;
}

}  // namespace Lumora::TesterGUI::Output
