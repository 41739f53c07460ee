#pragma once
#include <memory>

#include "engine/docui/VisualElement.h"

namespace Lumora::TesterGUI::Output {

// A piece of the tester GUI that supplies one element to place in a document.
class IVisualElement {
public:
    virtual ~IVisualElement() = default;
    virtual std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() = 0;
};

}  // namespace Lumora::TesterGUI::Output
