/*
 * Slides a panel between anchored heights, switching its object on before it slides in and off
 * after it has slid out. Each direction first kills the panel's running tween, so the latest call
 * wins.
 */
#include "game/core/kit/SlideInAndOutUIPanel.h"

#include "engine/core/Hooks.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace Game {

void SlideInAndOutUIPanel::SlideInPanel(float targetHeight) {
    if (!panelToSlide) {
        Engine::Log::Error("SlideInAndOutUIPanel has no panel", name());
        return;
    }
    Engine::RectTransform& panel = *panelToSlide;
    panel.gameObject().SetActive(true);
    // This also drops a pending slide out with its completion, which would otherwise hide the
    // panel just opened.
    Engine::Tweens::Kill(panel);
    Engine::Tweens::DOAnchorPosY(panel, targetHeight, SlideInTime);
    OnSlideInDoneEvent.Invoke();
    Engine::InvokeOnce(OnPanelOpenActionFTUE);
}

void SlideInAndOutUIPanel::SlideOutPanel(float targetHeight) {
    if (!panelToSlide) {
        Engine::Log::Error("SlideInAndOutUIPanel has no panel", name());
        return;
    }
    Engine::RectTransform& panel = *panelToSlide;
    Engine::Tweens::Kill(panel);
    // The callback holds the panel's object rather than this component, so the panel is still
    // hidden if the component goes away first.
    Engine::Ref<Engine::GameObject> shown(panel.gameObject());
    Engine::Tweens::DOAnchorPosY(panel, targetHeight, SlideOutTime).OnComplete([shown] {
        if (shown) shown->SetActive(false);
    });
    OnDoneEvent.Invoke();
}

}  // namespace Game
