/*
 * Fills a new console configuration with colour presets that are switched off and with a list of
 * ready-made filter texts.
 */
#include "framework/modules/tester_gui/configuration/ConsoleConfiguration.h"

#include "engine/core/EngineInfo.h"

namespace Lumora::TesterGUI::Configuration {

namespace {

ColorFilterConfiguration DisabledColorFilter(std::string text, ConfigColor color) {
    ColorFilterConfiguration filter;
    filter.filterString = std::move(text);
    filter.color = color;
    // A new filter starts enabled, so without this line the presets would be on by default.
    filter.enabled = false;
    return filter;
}

}  // namespace

ConsoleConfiguration::ConsoleConfiguration() {
    // The engine's name: its own log lines carry it.
    const std::string product = Engine::EngineInfo::ProductName;
    colorFilters = {DisabledColorFilter("OrvexSelector", {0.2f, 0.7f, 0.2f, 1.0f}),
                    DisabledColorFilter("Advertisements", {0.6f, 0.4f, 0.8f, 1.0f}),
                    DisabledColorFilter(product, {0.8f, 0.2f, 0.7f, 1.0f}),
                    DisabledColorFilter("CrossPromotion", {0.6f, 0.4f, 0.4f, 1.0f}),
                    DisabledColorFilter("the", {0.6f, 0.7f, 0.4f, 1.0f})};
    // Texts only, without colours. The engine's name comes from the same variable as the third
    // preset, so both lists agree; "error" has no colour preset.
    predefinedFilters = {"OrvexSelector", "Advertisements", "CrossPromotion", product, "error"};
}

}  // namespace Lumora::TesterGUI::Configuration
