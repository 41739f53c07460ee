#pragma once
#include <memory>
#include <string>

#include "engine/docui/Label.h"
#include "engine/docui/ScheduledItem.h"
#include "engine/docui/VisualElement.h"
#include "engine/math/Color.h"

namespace Lumora::TesterGUI::Output {

// The status bar of a bound document: a text that starts green and opaque
// and fades to white at 0.4 opacity over half a second of scaled frame time.
class StatusDisplayer {
public:
    // The bar is the element named "statusBar"; its first label shows the
    // text, or a new one of class "warning" when it has none.
    explicit StatusDisplayer(const std::shared_ptr<Engine::DocUi::VisualElement>& document);

    void DisplayStatus(const std::string& message);

    Engine::DocUi::Label* statusLabel() const { return statusLabel_.lock().get(); }
    float fadePhase() const { return state_->fadePhase; }

private:
    struct FadeState {
        float fadePhase = 0.0f;
    };

    std::weak_ptr<Engine::DocUi::VisualElement> statusBar_;
    std::weak_ptr<Engine::DocUi::Label> statusLabel_;
    float targetOpacity_ = 0.4f;
    float fadeSpeed_ = 2.0f;
    // Full green at the start of the fade.
    Engine::Color color_{0.0f, 1.0f, 0.2f, 1.0f};
    std::shared_ptr<FadeState> state_ = std::make_shared<FadeState>();
    std::shared_ptr<Engine::DocUi::ScheduledItem> previousItem_;
};

}  // namespace Lumora::TesterGUI::Output
