/*
 * Builds the console's control panel and turns each control into a change of the line
 * configuration or a call on the output panel. The configuration object is shared with the panel,
 * so a callback writes its value there first and then has the rows refreshed. Text filters are
 * gathered and handed to the panel, while colour filters merely switch the colouring of rows.
 * Callbacks hold the panel and this tool weakly, so a control that outlives them does nothing.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleFoldout.h"

#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"

namespace Lumora::TesterGUI::Output {

namespace {

// Drops the fraction, so a slider at 35.9 gives 35 code units.
std::int32_t TruncatedZoomValue(float value) { return static_cast<std::int32_t>(value); }

}  // namespace

void ConsoleFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    foldout_ = std::dynamic_pointer_cast<Engine::DocUi::Foldout>(factory->Content());
    auto service = ::Core::GetService<TesterGUIService>();
    service_ = service;
    auto console = service ? service->Console() : nullptr;
    console_ = console;
    // Without a console there is nothing to control, and the foldout stays without controls.
    if (!console) return;
    auto config = console->lineConfig;
    std::weak_ptr<ConsoleFoldout> self = weak_from_this();
    std::weak_ptr<OutputPanel> panel = console;

    factory->AddToggle("Show console", [panel](bool value) {
        if (auto shown = panel.lock()) shown->SetIsVisible(value);
    }, console->IsVisible());
    factory->AddButton("Clear", [panel] {
        if (auto shown = panel.lock()) {
            shown->Clear();
            shown->DisplayStatusViaService("Cleared console");
        }
    });
    factory->AddButton("Clear 2/3rd of messages", [panel] {
        if (auto shown = panel.lock())
            shown->DisplayStatusViaService(shown->ClearMost() ? "Cleared 2/3rd of messages" : "Not enough messages");
    });
    // Set to match the toggle below, which is drawn as on; otherwise the panel could keep an
    // earlier off state.
    console->autoScroll = true;
    factory->AddToggle("Auto scroll", [panel](bool value) {
        if (auto shown = panel.lock()) shown->autoScroll = value;
    }, true);

    // The current setting goes in as the starting value, and the parameter's own value is written
    // back to the configuration below, since a stored choice may differ from it.
    lineNumbers_ = std::make_shared<Configuration::BoolParam>("Line numbers", config->lineNumbers);
    auto lineNumbers = lineNumbers_;
    factory->Add(factory->GetToggle("Line numbers", "lineNumbers", [self, config, lineNumbers](bool value) {
        config->lineNumbers = value;
        lineNumbers->SetValue(value);
        if (auto tool = self.lock()) tool->ApplyFilters();
    }, lineNumbers_->Value()));
    config->lineNumbers = lineNumbers_->Value();

    auto caseToggle = factory->GetToggle("Case insensitive", "filterCase", [self, config](bool value) {
        config->caseInsensitive = value;
        if (auto tool = self.lock()) tool->ApplyFilters();
    }, false);
    // Read back from the toggle instead of assuming false, because a keyed toggle can start with a
    // stored value.
    config->caseInsensitive = caseToggle->value();
    factory->Add(caseToggle);

    // Not stored: each fill resets the inversion, so that the setting agrees with a toggle that
    // starts off.
    config->invertFilter = false;
    factory->AddToggle("Exclude (invert)", [self, config](bool value) {
        config->invertFilter = value;
        if (auto tool = self.lock()) tool->ApplyFilters();
    }, false);

    colorFilter_ = std::make_shared<ColorSubFilter>(factory, config);
    colorFilter_->onChanged.Add([self] {
        if (auto tool = self.lock()) tool->UpdateColors();
    });
    // Must follow the assignment of colorFilter_, since UpdateColors returns early without it.
    UpdateColors();
    factory->Add(colorFilter_->GetVisualElement());

    auto textMatch = std::make_shared<StringFilter>(factory, config, "Text match");
    textMatch->onChanged.Add([self] {
        if (auto tool = self.lock()) tool->ApplyFilters();
    });
    // Replaces the list of an earlier fill, so ApplyFilters does not collect texts from controls
    // that are no longer shown.
    textFilters_ = {textMatch};
    factory->Add(textMatch->GetVisualElement());

    AddZoomControls(*factory);
    // Runs once the text filter and the case and invert settings are in place, so the panel starts
    // with the filter the controls show.
    ApplyFilters();
    console->refreshRequested = true;
}

// Expects a live console: console_ is locked without a check, which holds because FillContent
// keeps its own strong reference during the call.
void ConsoleFoldout::AddZoomControls(IElementFactory& factory) {
    auto console = console_.lock();
    auto config = console->lineConfig;
    auto zoom = factory.GetSubFoldout("Substring zoom");
    config->useMessageZoom = false;
    std::weak_ptr<OutputPanel> panel = console;
    zoom->Add(factory.GetToggle("Enabled", [config, panel](bool value) {
        config->useMessageZoom = value;
        if (auto shown = panel.lock()) shown->RefreshItems();
    }, false));
    zoomFrom_ = std::make_shared<Configuration::FloatParam>("zoomFrom", static_cast<float>(config->zoomStart));
    zoomTo_ = std::make_shared<Configuration::FloatParam>("zoomTo", static_cast<float>(config->zoomLength));
    auto start = factory.GetSlider("〖    Start", 0.0f, 160.0f, zoomFrom_->Value());
    auto length = factory.GetSlider("       Len    〗", 20.0f, 300.0f, zoomTo_->Value());
    zoom->Add(start);
    zoom->Add(length);
    // Brings stored slider values into the configuration now; the change handlers below are
    // attached later and would not report them.
    config->zoomStart = TruncatedZoomValue(zoomFrom_->Value());
    config->zoomLength = TruncatedZoomValue(zoomTo_->Value());
    auto zoomFrom = zoomFrom_;
    auto zoomTo = zoomTo_;
    start->valueChanged().Add([config, panel, zoomFrom](float value) {
        config->zoomStart = TruncatedZoomValue(value);
        zoomFrom->SetValue(value);
        if (auto shown = panel.lock()) shown->RefreshItems();
    });
    // Held weakly because the length slider keeps this handler: a strong reference to itself would
    // form a cycle and keep the slider alive for good.
    std::weak_ptr<Engine::DocUi::Slider> startSlider = start;
    std::weak_ptr<Engine::DocUi::Slider> lengthSlider = length;
    length->valueChanged().Add([config, panel, zoomTo, startSlider, lengthSlider](float value) {
        auto from = startSlider.lock();
        auto self = lengthSlider.lock();
        if (!from || !self) return;
        const float least = from->value() + ZoomMinimumLength;
        if (value < least) {
            self->SetValue(least);  // the nested change stores and applies it
            return;
        }
        config->zoomLength = TruncatedZoomValue(value);
        zoomTo->SetValue(value);
        if (auto shown = panel.lock()) shown->RefreshItems();
    });
    zoomStartSlider_ = start;
    factory.Add(zoom);
}

// Collects the texts of the enabled filters into one list. An empty list is passed on as well,
// which removes a filter set earlier, and the frame is shown just while at least one text is
// active.
void ConsoleFoldout::ApplyFilters() {
    auto console = console_.lock();
    if (!console) return;
    std::vector<std::string> filters;
    for (const auto& sub : textFilters_) {
        if (!sub->enabled) continue;
        for (auto& text : sub->CurrentFilter()) filters.push_back(std::move(text));
    }
    console->SetFrameVisible(!filters.empty());
    console->SetFilters(filters, console->lineConfig->invertFilter);
    console->RefreshItems();
}

void ConsoleFoldout::UpdateColors() {
    auto console = console_.lock();
    if (!console || !colorFilter_) return;
    // Both conditions are needed: with colouring on but no filter to match, LineColor would give
    // every row the dim colour.
    console->lineConfig->enableColorFiltering = colorFilter_->enabled && !colorFilter_->CurrentFilter().empty();
    console->RefreshItems();
}

}  // namespace Lumora::TesterGUI::Output
