#pragma once
#include <memory>

#include "engine/docui/VisualElement.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::TesterGUI::Output {

// What the service and the document binding need of the console output
// panel until the console lands: an empty element to place, a container to
// remember, and a visibility flag. It captures no log.
class OutputPanelStandIn {
public:
    explicit OutputPanelStandIn(std::shared_ptr<IElementFactory> factory);

    void Setup();
    void Teardown();
    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() const { return content_; }
    bool IsVisible() const { return isVisible_; }
    void SetIsVisible(bool visible) { isVisible_ = visible; }
    void SetConsoleContainer(const std::shared_ptr<Engine::DocUi::VisualElement>& container) { container_ = container; }
    std::shared_ptr<Engine::DocUi::VisualElement> consoleContainer() const { return container_.lock(); }
    bool isSetUp() const { return setUp_; }
    // Ends a recording of the console to a file; the stand-in records nothing.
    void StopRecording() {}

private:
    std::shared_ptr<IElementFactory> factory_;
    std::shared_ptr<Engine::DocUi::VisualElement> content_ = std::make_shared<Engine::DocUi::VisualElement>();
    std::weak_ptr<Engine::DocUi::VisualElement> container_;
    bool isVisible_ = true;
    bool setUp_ = false;
};

}  // namespace Lumora::TesterGUI::Output
