/*
 * Offers cash in proportion to all food produced so far. OnEnable computes the reward once and
 * writes it to the labels, and Grant pays that stored amount, so food produced while the popup is
 * open doesn't change it.
 */
#include "game/upgrades/rv/MysteriousInvestorPopUp.h"

#include <algorithm>

#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"

namespace Game {

std::int64_t MysteriousInvestorPopUp::RewardFor(std::int64_t foodProduced, std::int64_t multiplier) {
    // With the default multiplier of 25, 1000 items give 25000; none gives 0, which the minimum
    // raises to 10.
    return std::max(MinReward, foodProduced * multiplier);
}

void MysteriousInvestorPopUp::OnEnable() {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    // A missing save counts as no food produced, so the offer falls back to the minimum.
    reward_ = RewardFor(save != nullptr ? save->allSaveDatas.totalFoodProduced : 0, rewardCostMultiplier);
    const std::string shown = ValuesCalculator::GetFormattedEconomyValue(static_cast<double>(reward_), false);
    for (const auto& label : rewardTexts)
        if (Engine::Text* text = label.Get()) text->SetText(shown);
    RvPopup::OnEnable();
}

// The wallet doubles it under double earning; the reward text shows the offer's amount.
void MysteriousInvestorPopUp::Grant() {
    const auto amount = static_cast<double>(reward_);
    if (EconomyManager* wallet = EconomyManager::Instance()) wallet->IncreaseCash(amount);
    if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance()) {
        effects->PlayCashEffect(transform().position());
        effects->ShowRewardCountText(amount, 0, 0, transform().position());
    }
}

Engine::Vector3 MysteriousInvestorPopUp::NoticePosition() const {
    // Without a first label the notice keeps the base popup's position.
    const Engine::Text* video = rewardTexts.empty() ? nullptr : rewardTexts.front().Get();
    return video != nullptr ? video->transform().position() : RvPopup::NoticePosition();
}

}  // namespace Game
