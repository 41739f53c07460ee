#include "game/upgrades/shop/FreeTapTile.h"

namespace Game {

void FreeTapTile::ClaimButtonClicked() {
    // Checked again here: two presses in one frame would otherwise pay twice.
    if (!Available()) return;
    StampClaimTime();
    Pay();
}

void FreeTapTile::ShowAvailability(bool available) {
    if (Engine::GameObject* mark = Mark()) mark->SetActive(available);
    if (Engine::Button* button = claimButton.Get()) button->SetInteractable(available);
}

}  // namespace Game
