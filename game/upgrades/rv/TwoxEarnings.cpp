/*
 * Sells the earning boost in one of two ways: AD follows the base class's video flow, while the
 * gem type pays and grants within the click. Both end in the same Grant.
 */
#include "game/upgrades/rv/TwoxEarnings.h"

#include "engine/core/GameObject.h"
#include "game/core/ButtonStateType.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"

namespace Game {

void TwoxEarnings::Clicked() {
    if (rvType == RVType::AD) {
        RvSideButton::Clicked();
        return;
    }
    EconomyManager* wallet = EconomyManager::Instance();
    // At a price of 10, a balance of 9 brings the notice and leaves the button up for another try;
    // exactly 10 is enough.
    if (wallet == nullptr || wallet->GemsCount() < GemsPrice) {
        if (NotEnoughMoneyPopUpManager* notices = NotEnoughMoneyPopUpManager::Instance())
            notices->ShowPopUp(ButtonStateType::GEMS, NoticePosition());
        return;
    }
    wallet->ReduceGems(GemsPrice);
    Grant();
    gameObject().SetActive(false);
    if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance())
        effects->PlayConfettiBurstEffect(transform());
    SendEvent("gems:");
}

void TwoxEarnings::Grant() {
    if (GameManager* game = GameManager::Instance()) game->Activate2xEarning();
}

}  // namespace Game
