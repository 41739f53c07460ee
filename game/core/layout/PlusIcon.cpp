/*
 * Walks the canvases and gives each live one the shared sprite and child name independently, so
 * one lacking an image still gets its child renamed.
 */
#include "game/core/layout/PlusIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game {

void PlusIcon::DoNeedful() {
    for (const auto& canvas : plusIconCanvases) {
        if (!canvas) continue;
        if (auto* image = canvas->GetComponentInChildren<Engine::Image>(true)) image->SetSprite(newPlusIcon);
        Engine::Transform& at = canvas->transform();
        if (at.childCount() > 0) at.GetChild(0).gameObject().SetName(IconName);
    }
}

}  // namespace Game
