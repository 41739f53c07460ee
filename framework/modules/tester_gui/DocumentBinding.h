#pragma once
#include <memory>
#include <utility>

#include "engine/docui/Button.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/VisualElement.h"

namespace Lumora::TesterGUI {

class TesterGUIService;

// Wires a freshly shown overlay document to the service: the header text,
// the close button, the layout-split and DPI sliders (stored), the console
// column and one foldout per tool panel, the one opened last opened again.
// The constructor does all the work; missing elements are skipped one by one.
class DocumentBinding {
public:
    static constexpr const char* layoutScaleKey = "TESTERGUI_LAYOUT";
    static constexpr const char* dpiKey = "TESTERGUI_DPI";
    static constexpr float DefaultLayout = 34.0f;
    static constexpr float DefaultDPI = 160.0f;
    static constexpr std::pair<int, int> LayoutScaleRange{20, 80};
    static constexpr std::pair<int, int> DPIScaleRange{90, 300};
    static constexpr const char* FoldoutPrefKey = "FoldoutPref";

    DocumentBinding(const std::shared_ptr<Engine::DocUi::VisualElement>& document,
                    const std::shared_ptr<Engine::DocUi::PanelSettings>& panelSettings, TesterGUIService& service);

private:
    void BindHeader(Engine::DocUi::VisualElement& root);
    void BindLayoutSplit(Engine::DocUi::VisualElement& root, Engine::DocUi::VisualElement* output);
    void BindDpi(Engine::DocUi::VisualElement& root, const std::shared_ptr<Engine::DocUi::PanelSettings>& panelSettings);
    void BindConsole(Engine::DocUi::VisualElement* output, TesterGUIService& service);
    void BindToolPanels(TesterGUIService& service);

    Engine::DocUi::VisualElement* tools = nullptr;
    Engine::DocUi::Button* closeButton = nullptr;
};

}  // namespace Lumora::TesterGUI
