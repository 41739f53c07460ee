/*
 * Names shared between code and layout for element lookup; StatusDisplayer queries the document
 * with StatusBar, so a name changed on one side only leaves the lookup without a result.
 */
#pragma once

namespace Lumora::TesterGUI::Styles {

// The element names the overlay's layout provides.
struct UIObjectNames {
    static constexpr const char* StatusBar = "statusBar";
    static constexpr const char* ConsolePosSliderName = "ConsolePosSlider";
    static constexpr const char* ScreenScaleSliderName = "ScreenScaleSlider";
    static constexpr const char* ToolbarPanelName = "ToolbarPanel";
    static constexpr const char* CloseButtonName = "CloseButton";
    static constexpr const char* OutputPanelName = "OutputPanel";
    static constexpr const char* AppHeaderLabel = "appHeader";
};

}  // namespace Lumora::TesterGUI::Styles
