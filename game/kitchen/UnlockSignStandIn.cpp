/*
 * Swaps the question mark for the food icon; repeated calls change nothing further.
 */
#include "game/kitchen/UnlockSignStandIn.h"

namespace Game {

void UnlockSignStandIn::RevealFoodIcon() {
    revealed = true;
    if (Engine::GameObject* icon = foodIcon.Get()) icon->SetActive(true);
    if (Engine::GameObject* mark = questionMark.Get()) mark->SetActive(false);
}

}  // namespace Game
