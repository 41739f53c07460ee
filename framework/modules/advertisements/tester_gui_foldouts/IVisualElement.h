#pragma once
#include <memory>

#include "engine/docui/VisualElement.h"

namespace Lumora::TesterGUI::Advertisements {

// One sub-panel of the ad module's tester panels: its element tree.
class IVisualElement {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.Advertisements.IVisualElement";

    virtual ~IVisualElement() = default;
    virtual std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() = 0;
};

}  // namespace Lumora::TesterGUI::Advertisements
