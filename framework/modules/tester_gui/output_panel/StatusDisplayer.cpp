/*
 * Finds or creates the status label on construction, then shows messages in it with a per-frame
 * colour and opacity fade. DisplayStatus sets the text and rewinds a shared fade phase, which the
 * scheduled callback advances until it reaches 1. Elements are held weakly, so without a document,
 * a bar or a living label a message is dropped.
 */
#include "framework/modules/tester_gui/output_panel/StatusDisplayer.h"

#include <algorithm>

#include "framework/modules/tester_gui/styles/UIObjectNames.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"

namespace Lumora::TesterGUI::Output {

using Engine::DocUi::Label;
using Engine::DocUi::VisualElement;

StatusDisplayer::StatusDisplayer(const std::shared_ptr<VisualElement>& document) {
    VisualElement* bar = document ? document->Q(Styles::UIObjectNames::StatusBar) : nullptr;
    if (bar == nullptr) return;
    statusBar_ = bar->SharedSelf();
    Label* first = nullptr;
    for (const auto& child : bar->Children())
        if ((first = Engine::DocUi::ElementAs<Label>(child.get())) != nullptr) break;
    if (first != nullptr) {
        statusLabel_ = std::static_pointer_cast<Label>(first->SharedSelf());
        return;
    }
    auto label = std::make_shared<Label>();
    label->AddToClassList(Styles::UIStyles::statusText);
    // The local pointer ends with the constructor and statusLabel_ is weak, so the bar has to keep
    // the new label alive.
    bar->Add(label);
    statusLabel_ = label;
}

void StatusDisplayer::DisplayStatus(const std::string& message) {
    auto label = statusLabel_.lock();
    if (!label) return;
    label->text = message;
    state_->fadePhase = 0.0f;
    if (previousItem_ && previousItem_->isRunning()) return;  // the running fade carries on from 0
    std::weak_ptr<Label> shown = label;
    // The callback shares the state and holds the label weakly, so it can outlive this object
    // without prolonging the label's life.
    auto state = state_;
    const Engine::Color start = color_;
    const float speed = fadeSpeed_;
    const float target = targetOpacity_;
    previousItem_ = label->ScheduleEveryFrameUntil(
        [shown, state, start, speed, target](float frameTime) {
            // Advanced before the label check, so the stop condition can still be met once the
            // label is gone.
            state->fadePhase = std::min(1.0f, state->fadePhase + frameTime * speed);
            const float t = std::clamp(state->fadePhase, 0.0f, 1.0f);
            auto text = shown.lock();
            if (!text) return;
            // With speed 2, a 0.1 s frame from phase 0 gives t = 0.2: blue is 0.2 + 0.8 * 0.2 =
            // 0.36 and opacity 1 + 0.2 * (0.4 - 1) = 0.88.
            text->style.color = Engine::Color{start.r + (1.0f - start.r) * t, start.g + (1.0f - start.g) * t,
                                              start.b + (1.0f - start.b) * t, start.a + (1.0f - start.a) * t};
            text->style.opacity = 1.0f + t * (target - 1.0f);
        },
        [state] { return state->fadePhase >= 1.0f; }, Engine::DocUi::FrameTime::Scaled);
}

}  // namespace Lumora::TesterGUI::Output
