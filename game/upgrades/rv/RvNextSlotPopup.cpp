#include "game/upgrades/rv/RvNextSlotPopup.h"

#include <cmath>
#include <string>

#include "game/core/ValuesCalculator.h"

namespace Game {

void RvNextSlotPopup::OnEnable() {
    // nearbyint rounds halves to even in the default rounding mode.
    shownPrice_ = std::nearbyint(NextPrice() * 100.0) / 100.0;
    if (Engine::Text* text = messageText.Get())
        text->SetText("Not Enough Cash!<br>You need <color=#55B400>" +
                      ValuesCalculator::GetFormattedEconomyValue(shownPrice_, false) + "</color> Cash for next " +
                      std::string(ThingName()));
    RvPopup::OnEnable();
}

}  // namespace Game
