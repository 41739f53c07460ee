/*
 * Runs the click listeners for pointer and code clicks alike, while interactable.
 */
#include "engine/ui/Button.h"


namespace Engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
