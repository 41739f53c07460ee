/*
 * Takes the price and hides the sign if the camera moved no further than the tap threshold and the
 * cash suffices; exactly the price is enough, and without a wallet nothing happens.
 */
#include "game/customers/MarketingBuyButton.h"

#include "engine/core/GameObject.h"
#include "game/core/EconomyManager.h"
#include "game/core/camera/CameraMover.h"

namespace Game {

void MarketingBuyButton::BuyButtonClicked() {
    if (const CameraMover* camera = CameraMover::Instance(); camera && camera->moveDelta > camera->moveDeltaTapDetectThreshold)
        return;
    EconomyManager* wallet = EconomyManager::Instance();
    if (wallet == nullptr || wallet->CashCount() < static_cast<double>(costOfThisArea)) return;
    wallet->ReduceCash(static_cast<double>(costOfThisArea));
    gameObject().SetActive(false);
}

}  // namespace Game
