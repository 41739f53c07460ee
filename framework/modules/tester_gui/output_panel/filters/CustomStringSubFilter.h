/*
 * A filter sub-panel that shows just an empty, titled foldout and offers no options to select
 * from.
 */
#pragma once
#include <memory>

#include "framework/modules/tester_gui/output_panel/ConsoleLineHandlerConfiguration.h"
#include "framework/modules/tester_gui/output_panel/filters/FilterSubFoldout.h"

namespace Lumora::TesterGUI::Output {

// A sub-panel kind without options; nothing places it.
class CustomStringSubFilter : public Configuration::FilterSubFoldout {
public:
    CustomStringSubFilter(std::shared_ptr<IElementFactory> factory, std::shared_ptr<ConsoleLineHandlerConfiguration> config)
        : FilterSubFoldout(std::move(factory)), config(std::move(config)) {}

    // Does not call the base version, so no toggles are created, enableToggle stays null and
    // enabled stays false unless set from outside; CurrentFilter is then empty.
    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override {
        content = factory->GetSubFoldout(Name());
        return content;
    }
    std::vector<std::string> GetFilterOptions() override { return {}; }
    std::string Name() const override { return "Custom"; }

    std::shared_ptr<ConsoleLineHandlerConfiguration> config;
};

}  // namespace Lumora::TesterGUI::Output
