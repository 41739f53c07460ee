#pragma once
#include <memory>

#include "framework/modules/tester_gui/output_panel/ConsoleLineHandlerConfiguration.h"
#include "framework/modules/tester_gui/output_panel/filters/FilterSubFoldout.h"

namespace Lumora::TesterGUI::Output {

// "Custom colors": one option per colour filter, each with its swatch; an
// option switches its filter on or off before the change is announced, so
// a listener that repaints at once shows the new colours.
class ColorSubFilter : public Configuration::FilterSubFoldout {
public:
    static constexpr float SwatchWidth = 10.0f;

    ColorSubFilter(std::shared_ptr<IElementFactory> factory, std::shared_ptr<ConsoleLineHandlerConfiguration> config)
        : FilterSubFoldout(std::move(factory)), config(std::move(config)) {}

    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override;
    std::vector<std::string> GetFilterOptions() override;
    std::string Name() const override { return "Custom colors"; }

    std::shared_ptr<ConsoleLineHandlerConfiguration> config;

protected:
    void OnOptionChanging(std::size_t option, bool value) override;

private:
    Configuration::ColorFilterConfiguration* FilterFor(const std::string& text) const;
};

}  // namespace Lumora::TesterGUI::Output
