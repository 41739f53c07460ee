/*
 * Plays one-shot feedback by moving scene objects that already exist and switching them off and
 * on, or by calling Play on particle systems. The cash, gems, hat and confetti calls all end in
 * PlayParticleEffect, while the reward text is driven by tweens on one shared label. Since each
 * effect has one object, a new call takes it over from the previous one. The effect references are
 * used directly, so they must be assigned before a call.
 */
#include "game/core/effects/UIParticleEffectsManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SafeArea.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/RewardAmount.h"

namespace Game {
namespace {

// Switching off first is what makes this a restart: an object that is already active would see no
// change from SetActive(true) alone.
void Restart(Engine::GameObject& object) {
    object.SetActive(false);
    object.SetActive(true);
}

}  // namespace

void UIParticleEffectsManager::Awake() {
    // The first instance keeps the field and a later one leaves it alone, so OnDestroy clears it
    // only for the holder.
    if (uiParticleEffectsManager == nullptr) uiParticleEffectsManager = this;
}

void UIParticleEffectsManager::OnDestroy() {
    if (uiParticleEffectsManager == this) uiParticleEffectsManager = nullptr;
}

void UIParticleEffectsManager::PlayParticleEffect(Engine::RectTransform& effect, Engine::Vector3 position) {
    effect.transform().SetPosition(position);
    Restart(effect.gameObject());
}

void UIParticleEffectsManager::PlayCashEffect(Engine::Vector3 position) { PlayParticleEffect(*cashEffect, position); }
void UIParticleEffectsManager::PlayGemsEffect(Engine::Vector3 position) { PlayParticleEffect(*gemsEffect, position); }
void UIParticleEffectsManager::PlayChefsHatEffect(Engine::Vector3 position) {
    PlayParticleEffect(*chefsHatEffect, position);
}

void UIParticleEffectsManager::PlayConfettiBurstEffect(Engine::Transform& inside) {
    if (auto* safeArea = inside.gameObject().GetComponentInParent<Engine::SafeArea>()) {
        confettiBurst->transform().SetParent(&safeArea->transform());
    } else {
        // Shown where it is rather than not at all.
        Engine::Log::Warning("Confetti target " + inside.name() + " is not inside a safe area", name());
    }
    // Positioned after the reparenting, so the target's position is what counts whichever parent
    // the effect ended up with.
    PlayParticleEffect(*confettiBurst, inside.position());
}

std::string UIParticleEffectsManager::RewardText(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats) {
    std::string text;
    if (cash > 0) text += "<color=#1AE829>+$" + ValuesCalculator::GetFormattedEconomyValue(cash, false) + "</color><br>";
    if (gems > 0) text += "<color=#F144D0>+" + ValuesCalculator::GetFormattedEconomyValue(gems, false) + "</color><br>";
    // Last in the fixed order, so it needs no line break after it.
    if (chefsHats > 0) text += "<color=#FFFFFF>+" + ValuesCalculator::GetFormattedEconomyValue(chefsHats, false) + "</color>";
    return text;
}

void UIParticleEffectsManager::ShowRewardCountText(double cash, std::int32_t gems, std::int32_t chefsHats,
                                                   Engine::Vector3 position) {
    ShowRewardCountText(RewardAmount::FromWallet(cash), gems, chefsHats, position);
}

void UIParticleEffectsManager::ShowRewardCountText(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats,
                                                   Engine::Vector3 position) {
    Engine::Text& label = *rewardCountText;
    Engine::RectTransform& rect = *rewardCountTextRT;
    // The fades run on the label and the rise on the transform, so each target is cleared. A
    // fade-out left from an earlier call would otherwise hide the new text partway through.
    Engine::Tweens::Kill(label);
    Engine::Tweens::Kill(rect);
    Engine::Tweens::Kill(rect.transform());
    label.gameObject().SetActive(true);
    label.SetText(RewardText(cash, gems, chefsHats));
    Engine::Tweens::DOFade(label, 1.0f, TextFadeIn);
    rect.transform().SetPosition(position);
    // The end height is absolute, taken from the argument: a y of 100 rises to 700.
    Engine::Tweens::DOMoveY(rect.transform(), position.y + TextRise, TextRiseTime);
    Engine::Ref<Engine::GameObject> shown(label.gameObject());
    Engine::Tweens::DOFade(label, 0.0f, TextFadeOut).SetDelay(TextFadeOutDelay).OnComplete([shown] {
        if (shown) shown->SetActive(false);
    });
}

void UIParticleEffectsManager::PlayFullScreenConfettiEffect() { Restart(fullScreenConfetti->gameObject()); }

void UIParticleEffectsManager::PlayProgressBarAndCashEffect() {
    // Repeated calls add particles only below the cap: at 29 live ones the burst plays again, at
    // 30 it does not. The two systems are tested separately.
    if (cashBurstEffect->particleCount() < CashBurstCap) cashBurstEffect->Play();
    if (upgradeProgressBarEffect->particleCount() < ProgressBarCap) upgradeProgressBarEffect->Play();
}

void UIParticleEffectsManager::StopProgressBarAndCashEffect() {
    // Placed beside the cash effect, so it no longer hangs under whatever parent it had while
    // playing.
    upgradeProgressBarEffect->transform().SetParent(cashEffect->transform().parent());
    cashBurstEffect->Stop();
    upgradeProgressBarEffect->Stop();
}

}  // namespace Game
