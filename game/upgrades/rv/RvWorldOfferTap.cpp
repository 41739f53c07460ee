/*
 * Turns a tap on the sign into opening the matching RvManager popup; without a manager the tap
 * does nothing.
 */
#include "game/upgrades/rv/RvWorldOfferTap.h"

#include "game/upgrades/rv/RvManager.h"

namespace Game {

void RvWorldOfferTap::OnTap() {
    RvManager* offers = RvManager::Instance();
    if (offers == nullptr) return;
    if (offer == Offer::KioskSpeed) offers->OpenTwoXOrderMachineSpeedRvPopup(true);
    else offers->OpenTwoxPackagingWorkerSpeedRvPopup(true);
}

}  // namespace Game
