#include "game/kitchen/packing/PackageAreaBuyButton.h"

namespace Game {

void PackageAreaBuyButton::OnEnable() {}
void PackageAreaBuyButton::OnDisable() {}
void PackageAreaBuyButton::Start() {}
void PackageAreaBuyButton::BuyButtonClicked() {}
void PackageAreaBuyButton::UpdateMachineUnlockCountText() {}

}  // namespace Game
