/*
 * Passes a price text to the label, if one is set.
 */
#include "game/customers/ParkingWorldUi.h"

namespace Game {

void ParkingWorldUi::UpdateCostText(const std::string& text) {
    if (costText) costText->SetText(text);
}

}  // namespace Game
