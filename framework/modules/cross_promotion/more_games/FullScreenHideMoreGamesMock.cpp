/*
 * Wires the overlay's first button to its Clicked event and removes the overlay after a tap. Start
 * makes the object outlast scene loads before it looks for the button, so an overlay without one
 * is logged and stays.
 */
#include "framework/modules/cross_promotion/more_games/FullScreenHideMoreGamesMock.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/UiDocument.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

void FullScreenHideMoreGamesMock::Start() {
    world().DontDestroyOnLoad(gameObject());
    auto* document = gameObject().GetComponent<Engine::DocUi::UiDocument>();
    Engine::DocUi::Button* button =
        document && document->rootVisualElement() ? document->rootVisualElement()->Q<Engine::DocUi::Button>() : nullptr;
    if (button == nullptr) {
        Log::Error("[FullScreenHideMoreGamesMock] The layout has no button to close the page with.");
        return;
    }
    button->clicked().Add(this, &FullScreenHideMoreGamesMock::OnButtonClicked);
}

void FullScreenHideMoreGamesMock::OnButtonClicked() {
    // Raised before the object is destroyed, so handlers still find the overlay.
    clicked_.Invoke();
    world().Destroy(gameObject());
}

}  // namespace Lumora::CrossPromo
