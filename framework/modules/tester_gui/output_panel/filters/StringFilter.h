/*
 * Declares the text sub-panel, which merges selected configured strings with one typed by the
 * user. The base class drives it through GetFilterOptions and RebuildCurrentFilter, while the
 * configuration supplies the option texts.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/docui/TextField.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandlerConfiguration.h"
#include "framework/modules/tester_gui/output_panel/filters/FilterSubFoldout.h"

namespace Lumora::TesterGUI::Output {

// The text-match sub-panel: the configured filter strings as options, and a
// custom text (stored under "Custom Filter") taken while "Use Custom Filter" is on.
class StringFilter : public Configuration::FilterSubFoldout {
public:
    static constexpr const char* CustomFilterKey = "Custom Filter";

    StringFilter(std::shared_ptr<IElementFactory> factory, std::shared_ptr<ConsoleLineHandlerConfiguration> config,
                 std::string label)
        : FilterSubFoldout(std::move(factory)), label(std::move(label)), config(std::move(config)) {}

    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override;
    std::vector<std::string> GetFilterOptions() override;
    std::string Name() const override { return "Preconfigured Filters"; }
    std::shared_ptr<Engine::DocUi::Toggle> GetToggleFor(const std::string& item) const;

    // Only titles the foldout; option keys are built from Name, so a different label leaves the
    // stored choices reachable.
    std::string label;
    std::shared_ptr<ConsoleLineHandlerConfiguration> config;
    // This and customField stay null until GetVisualElement has run.
    std::shared_ptr<Engine::DocUi::Toggle> useCustomToggle;
    std::shared_ptr<Engine::DocUi::TextField> customField;

protected:
    void RebuildCurrentFilter() override;

private:
    // Created in GetVisualElement and written after each edit has been announced.
    std::shared_ptr<Configuration::StringParam> customText;
};

}  // namespace Lumora::TesterGUI::Output
