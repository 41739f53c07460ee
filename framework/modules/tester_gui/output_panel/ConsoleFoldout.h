#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Foldout.h"
#include "engine/docui/Slider.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "framework/modules/tester_gui/output_panel/filters/ColorSubFilter.h"
#include "framework/modules/tester_gui/output_panel/filters/StringFilter.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {
class TesterGUIService;
}

namespace Lumora::TesterGUI::Output {

class OutputPanel;

// "Console": the console's display controls (show, clear, auto-scroll, line
// numbers, case and inversion of the filter), the colour and text-match
// sub-panels and the substring zoom. Line numbers, case, zoom window, options
// and custom text are stored; the rest starts as listed at every fill.
class ConsoleFoldout : public ITesterGUIFoldout, public std::enable_shared_from_this<ConsoleFoldout> {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.Output.ConsoleFoldout";
    static constexpr float ZoomMinimumLength = 10.0f;

    std::string Name() const override { return "Console"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

    std::shared_ptr<Engine::DocUi::Foldout> foldout() const { return foldout_.lock(); }
    const std::shared_ptr<ColorSubFilter>& colorFilter() const { return colorFilter_; }
    const std::vector<std::shared_ptr<Configuration::FilterSubFoldout>>& textFilters() const { return textFilters_; }

private:
    void ApplyFilters();
    void UpdateColors();
    void AddZoomControls(IElementFactory& factory);

    std::weak_ptr<Engine::DocUi::Foldout> foldout_;
    std::weak_ptr<TesterGUIService> service_;
    std::weak_ptr<OutputPanel> console_;
    std::shared_ptr<ColorSubFilter> colorFilter_;
    std::vector<std::shared_ptr<Configuration::FilterSubFoldout>> textFilters_;
    std::shared_ptr<Configuration::BoolParam> lineNumbers_;
    std::shared_ptr<Configuration::FloatParam> zoomFrom_;
    std::shared_ptr<Configuration::FloatParam> zoomTo_;
    std::weak_ptr<Engine::DocUi::Slider> zoomStartSlider_;
};

}  // namespace Lumora::TesterGUI::Output
