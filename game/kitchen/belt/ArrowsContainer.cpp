/*
 * Toggles each renderer from its own current state, so a second call restores the first picture.
 */
#include "game/kitchen/belt/ArrowsContainer.h"

#include "engine/fx/Renderer.h"

namespace Game {

void ArrowsContainer::EnableOrDisableArrowsMeshRenderer() {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true))
        renderer->SetEnabled(!renderer->enabled());
}

}  // namespace Game
