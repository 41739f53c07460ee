/*
 * Tweens a canvas group to 1 or 0 and raises an event when the fade completes. Both directions get
 * the group through one cached lookup, kill the tween already running on it, and switch
 * interactability at once rather than at the end.
 */
#include "game/core/kit/CanvasGroupDoFader.h"

#include "engine/core/Hooks.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace Game {

void CanvasGroupDoFader::Start() { Group(); }

Engine::CanvasGroup* CanvasGroupDoFader::Group() {
    // Looked up on first use, so a fade requested before Start still finds its group; one set
    // beforehand is kept.
    if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) Engine::Log::Error("CanvasGroupDoFader has no canvas group", name());
    return canvasGroup.Get();
}

void CanvasGroupDoFader::FadeInGroup() {
    Engine::CanvasGroup* group = Group();
    if (group == nullptr) return;
    Engine::Tweens::Kill(*group);
    // The fade may complete after this component is gone, so the callback holds a Ref and checks
    // it.
    Engine::Ref<CanvasGroupDoFader> self(this);
    Engine::Tweens::DOFade(*group, 1.0f, FadeTime).OnComplete([self] {
        if (self) self->OnFadeInDone.Invoke();
    });
    group->SetInteractable(true);
    // Runs right after the fade is started, not when it ends.
    Engine::InvokeOnce(AfterFadingInFTUE);
}

void CanvasGroupDoFader::FadeOutGroup() {
    Engine::CanvasGroup* group = Group();
    if (group == nullptr) return;
    Engine::Tweens::Kill(*group);
    Engine::Ref<CanvasGroupDoFader> self(this);
    Engine::Tweens::DOFade(*group, 0.0f, FadeTime).OnComplete([self] {
        if (self) self->OnFadeOutDone.Invoke();
    });
    group->SetInteractable(false);
}

}  // namespace Game
