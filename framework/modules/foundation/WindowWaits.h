#pragma once
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/foundation/IUIService.h"
#include "framework/modules/foundation/LocalizedText.h"

namespace Lumora {

// Inside a routine: co_await WaitForWindowShow(ui, "Shop") waits until the window shows.
inline Engine::Until WaitForWindowShow(const UI::IUIService& ui, std::string window) {
    return Engine::Until([&ui, window = std::move(window)] { return ui.IsWindowShown(window); });
}
inline Engine::Until WaitForWindowHide(const UI::IUIService& ui, std::string window) {
    return Engine::Until([&ui, window = std::move(window)] { return !ui.IsWindowShown(window); });
}

// The texts of a message dialog; `pressedButton` is set when the dialog is hidden (-1 before).
struct MessageDialogContent {
    Localization::LocalizedText title;
    Localization::LocalizedText text;
    std::vector<Localization::LocalizedText> buttons;
    int pressedButton = -1;
};

// A label's text for the UI service.
struct LabelContent {
    Localization::LocalizedText labelText;
    std::vector<Localization::LocalizedEntry> labelTextParams;
};

}  // namespace Lumora
