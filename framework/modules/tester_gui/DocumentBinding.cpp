/*
 * Binds one shown overlay document to the tester GUI service by looking up named elements and
 * attaching handlers to them. The constructor finds the tool column first, because the split
 * slider, the console step and the panel step all work from it. The layout and DPI sliders each
 * share a stored parameter with their handler, which writes the new value, applies it and reports
 * it as status text. The console and the tool panels come from the service, and each panel fills
 * its own foldout through a factory. Handlers hold weak pointers or look the service up when they
 * run, so they do not depend on the binding object itself.
 */
#include "framework/modules/tester_gui/DocumentBinding.h"

#include <exception>
#include <string>

#include "engine/core/World.h"
#include "engine/docui/Label.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/text/NumberFormat.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "framework/modules/tester_gui/foldouts/FoldoutFactory.h"
#include "framework/modules/tester_gui/output_panel/ConsoleFoldout.h"
#include "framework/modules/tester_gui/styles/UIObjectNames.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"
#include "platform/device/ApplicationInfo.h"

namespace Lumora::TesterGUI {

using Configuration::FloatParam;
using Configuration::StringParam;
using Engine::DocUi::Length;
using Engine::DocUi::Slider;
using Engine::DocUi::VisualElement;
using Styles::UIObjectNames;

namespace {

// Looks the service up on each call, since slider handlers can run long after the constructor's
// service reference was passed in. With no service registered the text is dropped.
void ShowBindingStatus(const std::string& text) {
    if (auto service = ::Core::GetService<TesterGUIService>()) service->DisplayStatus(text);
}

}  // namespace

DocumentBinding::DocumentBinding(const std::shared_ptr<VisualElement>& document,
                                 const std::shared_ptr<Engine::DocUi::PanelSettings>& panelSettings,
                                 TesterGUIService& service) {
    // Without a document nothing is bound, and both element pointers stay null.
    if (!document) return;
    VisualElement& root = *document;
    VisualElement* output = root.Q(UIObjectNames::OutputPanelName);
    tools = root.Q(UIObjectNames::ToolbarPanelName);
    BindHeader(root);
    closeButton = root.Q<Engine::DocUi::Button>(UIObjectNames::CloseButtonName);
    if (closeButton != nullptr) {
        // The handler captures nothing and asks for the service at click time, so a click with no
        // service does nothing.
        closeButton->clicked().Add(Engine::Event<>::Function([] {
            if (auto shown = ::Core::GetService<ITesterGUIService>()) shown->Hide();
        }));
    }
    BindLayoutSplit(root, output);
    BindDpi(root, panelSettings);
    // By now the header, close button and sliders are bound. A document without the tool column
    // still gets those, but neither console nor panels.
    if (tools == nullptr) return;
    BindConsole(output, service);
    BindToolPanels(service);
    if (auto* scroll = tools->Q<Engine::DocUi::ScrollView>())
        scroll->horizontalScrollerVisibility = Engine::DocUi::ScrollerVisibility::Hidden;
}

void DocumentBinding::BindHeader(VisualElement& root) {
    auto* header = root.Q<Engine::DocUi::Label>(UIObjectNames::AppHeaderLabel);
    Engine::World* world = ::Core::World();
    // The header text needs both the label and a world to read the application info from; lacking
    // either, the layout's own text stays.
    if (header == nullptr || world == nullptr) return;
    const auto& app = world->GetSystem<Platform::ApplicationInfo>();
    header->text = "[" + app.productName() + "  " + app.identifier() + "]  " + app.version();
}

void DocumentBinding::BindLayoutSplit(VisualElement& root, VisualElement* output) {
    auto* slider = root.Q<Slider>(UIObjectNames::ConsolePosSliderName);
    if (slider == nullptr) return;
    auto split = std::make_shared<FloatParam>(layoutScaleKey, DefaultLayout);
    slider->SetHighValue(static_cast<float>(LayoutScaleRange.second));
    slider->SetLowValue(static_cast<float>(LayoutScaleRange.first));
    // Weak pointers, so the slider's handler does not keep the columns alive. A column missing
    // from the layout gives an empty pointer, and apply skips it.
    std::weak_ptr<VisualElement> toolColumn = tools ? tools->SharedSelf() : nullptr;
    std::weak_ptr<VisualElement> consoleColumn = output ? output->SharedSelf() : nullptr;
    auto apply = [toolColumn, consoleColumn](float x) {
        // The slider value is the tool column's share in percent and the console takes the rest:
        // the default 34 gives 34% tools and 66% console.
        if (auto console = consoleColumn.lock()) console->style.width = Length::Percent(100.0f - x);
        if (auto column = toolColumn.lock()) column->style.width = Length::Percent(x);
    };
    slider->valueChanged().Add([split, apply](float value) {
        split->SetValue(value);
        apply(value);
        ShowBindingStatus("Layout split " + Engine::TextFormat::RoundTrip(value));
    });
    slider->SetValue(split->Value());
    // What the slider holds: a stored value out of range is clamped.
    apply(slider->value());
}

void DocumentBinding::BindDpi(VisualElement& root, const std::shared_ptr<Engine::DocUi::PanelSettings>& panelSettings) {
    auto* slider = root.Q<Slider>(UIObjectNames::ScreenScaleSliderName);
    if (slider == nullptr) return;
    slider->SetLowValue(static_cast<float>(DPIScaleRange.first));
    slider->SetHighValue(static_cast<float>(DPIScaleRange.second));
    auto dpi = std::make_shared<FloatParam>(dpiKey, DefaultDPI);
    std::weak_ptr<Engine::DocUi::PanelSettings> settings = panelSettings;
    // Attached before SetValue below, so a stored value that changes the slider also reaches the
    // panel settings. The shared parameter lives as long as this handler.
    slider->valueChanged().Add([dpi, settings](float value) {
        dpi->SetValue(value);
        if (auto panel = settings.lock()) panel->referenceDpi = value;
        ShowBindingStatus("Setting dpi: " + Engine::TextFormat::RoundTrip(value));
    });
    // Applies only when the stored value differs from the layout's.
    slider->SetValue(dpi->Value());
}

void DocumentBinding::BindConsole(VisualElement* output, TesterGUIService& service) {
    if (output == nullptr) {
        Log::InfoFormat("[{0}] No output element found.", std::string("TesterGUIService"));
        return;
    }
    try {
        // The search may return the output element itself when that is a scroll view; removing it
        // would take away the column the console is about to go into.
        if (auto* placeholder = output->Q<Engine::DocUi::ScrollView>(); placeholder != nullptr && placeholder != output)
            placeholder->RemoveFromHierarchy();
    } catch (const std::exception&) {
        // The placeholder is only in the way; nothing depends on its removal.
    }
    const auto& console = service.Console();
    if (!console) return;
    output->Add(console->GetVisualElement());
    console->SetConsoleContainer(output->SharedSelf());
    console->SetIsVisible(service.ConfigNode()->console.showConsole);
}

// Rebuilds the tool column from the service's panels. A foldout joins the column only after its
// panel has filled it without an exception and left at least one child in it.
void DocumentBinding::BindToolPanels(TesterGUIService& service) {
    tools->Clear();
    auto openedLast = std::make_shared<StringParam>(FoldoutPrefKey, std::string());
    for (const auto& panel : service.ToolFoldouts()) {
        const std::string name = panel->Name();
        auto factory = std::make_shared<Foldouts::FoldoutFactory>(*panel);
        auto foldout = factory->foldout();
        // Opened before the handler is attached, so restoring the foldout does not write the
        // preference again.
        if (name == openedLast->Value()) foldout->SetValue(true);
        // Opening A and then B stores B; closing B afterwards still leaves B as the one to open
        // next time.
        foldout->valueChanged().Add([openedLast, name](bool open) {
            if (open) openedLast->SetValue(name);  // closing keeps the name
        });
        // The console is told which foldout is its own tool panel before that panel fills its
        // content.
        if (auto consoleTool = std::dynamic_pointer_cast<Output::ConsoleFoldout>(panel); consoleTool && service.Console())
            service.Console()->consoleFoldout = consoleTool;
        try {
            panel->FillContent(factory);
        } catch (const std::exception& error) {
            Log::ErrorFormat("[TesterGUI] Exception while getting foldout content for {0}: {1}", name,
                             std::string(error.what()));
            // Skips the Add below, so a half-filled foldout is not shown, and the loop goes on
            // with the next panel.
            continue;
        }
        if (foldout->childCount() > 0) tools->Add(foldout);
    }
}

}  // namespace Lumora::TesterGUI
