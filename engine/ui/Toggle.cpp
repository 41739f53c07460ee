/*
 * Pointer clicks and Click() both go through SetIsOn, so setting the value already held tells no
 * listener.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    isOn_ = value;
    onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
