/*
 * Fixes a cash or gem reward when the button is enabled and pays that same stored amount on the
 * grant. OnEnable computes it and writes the label; Grant credits the wallet, then plays the
 * effects and sound at the button's position. As Grant doesn't recompute, earnings that change in
 * between don't alter the offer.
 */
#include "game/upgrades/rv/FreeCashOrGems.h"

#include <string>

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/WelcomeBackManager.h"
#include "game/core/effects/RewardAmount.h"
#include "game/core/effects/UIParticleEffectsManager.h"

namespace Game {

void FreeCashOrGems::OnEnable() {
    RvSideButton::OnEnable();
    if (rewardType == RewardType::Cash) {
        WelcomeBackManager* earnings = WelcomeBackManager::Instance();
        // Without an earnings manager the amount entering the conversion is 0.
        const double amount = earnings != nullptr ? earnings->CalculateRewardAmount(EarningSeconds, EarningDivisor) : 0.0;
        rewardCount_ = RewardAmount::FromWallet(CashMultiplier * amount);
        if (Engine::Text* text = rewardText.Get()) text->SetText(ValuesCalculator::GetFormattedEconomyValue(rewardCount_, false));
    } else {
        // A draw above 0.5 gives 20 gems, otherwise 10.
        rewardCount_ = world().random().Value() > 0.5f ? ManyGems : FewGems;
        if (Engine::Text* text = rewardText.Get()) text->SetText(std::to_string(rewardCount_));
    }
}

void FreeCashOrGems::Grant() {
    const Engine::Vector3 at = transform().position();
    const bool cash = rewardType == RewardType::Cash;
    if (EconomyManager* wallet = EconomyManager::Instance()) {
        if (cash) wallet->IncreaseCash(rewardCount_);
        else wallet->IncreaseGems(rewardCount_);
    }
    if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance()) {
        if (cash) effects->PlayCashEffect(at);
        else effects->PlayGemsEffect(at);
        // Cash and gems have separate arguments; the kind not granted is passed as 0.
        effects->ShowRewardCountText(cash ? rewardCount_ : 0, cash ? 0 : rewardCount_, 0, at);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::cashSound);
}

}  // namespace Game
