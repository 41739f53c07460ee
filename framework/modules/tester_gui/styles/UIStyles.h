/*
 * Gathers the style class names and line colours in one place as compile-time constants. The class
 * names are plain strings that must match the style rules, and the compiler cannot notice a
 * mismatch.
 */
#pragma once
#include "engine/math/Color.h"

namespace Lumora::TesterGUI::Styles {

// The style classes every tester GUI part and the layout share, and the
// console's line colours.
struct UIStyles {
    static constexpr const char* confirmButton = "confirm-button";
    static constexpr const char* cancelButton = "cancel-button";
    // A separate class for each state, so switching state means removing one as well as adding the
    // other.
    static constexpr const char* onClass = "on";
    static constexpr const char* offClass = "off";
    static constexpr const char* outputPanel = "output-panel";
    static constexpr const char* valueDescriptionClass = "valueDescription";
    static constexpr const char* valueTextClass = "valueText";
    static constexpr const char* valueCopyClass = "valueCopy";
    static constexpr const char* toggleClass = "toggleNested";
    static constexpr const char* dropdownFieldClass = "dropdownField";
    static constexpr const char* sliderClass = "sliderValue";
    static constexpr const char* sliderLabelClass = "sliderLabel";
    static constexpr const char* sliderValueClass = "sliderValueLabel";
    static constexpr const char* valueBoxClass = "valueBox";
    static constexpr const char* dimText = "dimText";
    static constexpr const char* consoleLine = "consoleLine";
    static constexpr const char* label = "value-label";
    static constexpr const char* toolbarFoldout = "foldout-toolbar";
    static constexpr const char* subFoldout = "sub-foldout";
    static constexpr const char* outputFoldout = "output_foldout";
    // StatusDisplayer puts this class on the label it creates when the status bar has none; a
    // label already in the layout keeps its own classes.
    static constexpr const char* statusText = "warning";

    // Channels run from 0 to 1, so byte values are divided by 255: 231 becomes about 0.906 and 191
    // about 0.749.
    static constexpr Engine::Color warningColor{231.0f / 255.0f, 191.0f / 255.0f, 0.0f, 1.0f};
    static constexpr Engine::Color errorColor{1.0f, 93.0f / 255.0f, 93.0f / 255.0f, 1.0f};
    static constexpr Engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Alpha is lowered along with the grey level, so the background shows through as well.
    static constexpr Engine::Color dimColor{0.7f, 0.7f, 0.7f, 0.7f};
};

}  // namespace Lumora::TesterGUI::Styles
