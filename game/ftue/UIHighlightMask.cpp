/*
 * Lays this rectangle over the target by copying its size delta and world position, and leaves it
 * alone while there is no target.
 */
#include "game/ftue/UIHighlightMask.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void UIHighlightMask::LateUpdate() { Follow(); }

void UIHighlightMask::Follow() {
    const Engine::RectTransform* target = targetRect.Get();
    if (target == nullptr) return;
    // Looked up once if not set, then kept.
    if (!thisRect) thisRect = GetComponent<Engine::RectTransform>();
    Engine::RectTransform* own = thisRect.Get();
    if (own == nullptr) return;
    own->SetSizeDelta(target->sizeDelta());
    own->transform().SetPosition(target->transform().position());
}

}  // namespace Game
