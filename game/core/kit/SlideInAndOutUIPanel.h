#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Game {

// A bottom panel that slides in and out vertically. Opened with a target
// height of 0.
class SlideInAndOutUIPanel : public Engine::Component {
public:
    static constexpr float SlideInTime = 0.18f;
    static constexpr float SlideOutTime = 0.1f;

    Engine::Ref<Engine::RectTransform> panelToSlide;
    // Runs when the slide in starts.
    Engine::SceneEvent<> OnSlideInDoneEvent;
    // Runs when the slide out starts.
    Engine::SceneEvent<> OnDoneEvent;
    std::function<void()> OnPanelOpenActionFTUE;

    void SlideInPanel(float targetHeight);
    // Hidden when the slide completes; sliding in before that keeps it shown.
    void SlideOutPanel(float targetHeight);
};

}  // namespace Game
