/*
 * Sets interactability and raycast blocking together from one flag, skipping null groups so the
 * rest still switch.
 */
#include "game/core/layout/PlusIconsOnFloor.h"

namespace Game {

void PlusIconsOnFloor::EnableAllPlusIconsCanvas(bool enable) {
    for (const auto& group : allPlusIconsCanvasGroup) {
        if (!group) continue;
        group->SetInteractable(enable);
        group->SetBlocksRaycasts(enable);
    }
}

}  // namespace Game
