#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace Game {

// Fades the canvas group of its own object in and out.
class CanvasGroupDoFader : public Engine::Component {
public:
    static constexpr float FadeTime = 0.15f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::SceneEvent<> OnFadeInDone;
    Engine::SceneEvent<> OnFadeOutDone;
    std::function<void()> AfterFadingInFTUE;

    void Start() override;

    // Interactable at once; OnFadeInDone when the fade ends.
    void FadeInGroup();
    // Not interactable at once; OnFadeOutDone when the fade ends.
    void FadeOutGroup();

private:
    Engine::CanvasGroup* Group();
};

}  // namespace Game
