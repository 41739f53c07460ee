#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Game {

// The scene's screen-space feedback effects: reward bursts, confetti, the
// hold-to-buy sparkle and the floating reward text. Every effect is a scene
// object that is only moved and restarted, never created at run time.
class UIParticleEffectsManager : public Engine::Component {
public:
    static inline UIParticleEffectsManager* uiParticleEffectsManager = nullptr;
    static UIParticleEffectsManager* Instance() { return uiParticleEffectsManager; }

    // Live-particle caps of the hold-to-buy effects.
    static constexpr int CashBurstCap = 30;
    static constexpr int ProgressBarCap = 70;
    // The floating reward text's timing.
    static constexpr float TextFadeIn = 0.05f;
    static constexpr float TextRise = 600.0f;
    static constexpr float TextRiseTime = 1.5f;
    static constexpr float TextFadeOutDelay = 1.25f;
    static constexpr float TextFadeOut = 0.25f;

    Engine::Ref<Engine::RectTransform> cashEffect;
    Engine::Ref<Engine::RectTransform> gemsEffect;
    Engine::Ref<Engine::RectTransform> chefsHatEffect;
    Engine::Ref<Engine::RectTransform> confettiBurst;
    Engine::Ref<Engine::ParticleSystem> upgradeProgressBarEffect;
    Engine::Ref<Engine::ParticleSystem> fullScreenConfetti;
    Engine::Ref<Engine::Text> rewardCountText;
    Engine::Ref<Engine::RectTransform> rewardCountTextRT;
    Engine::Ref<Engine::ParticleSystem> cashBurstEffect;

    void Awake() override;
    void OnDestroy() override;

    void PlayCashEffect(Engine::Vector3 position);
    void PlayGemsEffect(Engine::Vector3 position);
    void PlayChefsHatEffect(Engine::Vector3 position);
    // Moves the effect there and restarts it (off, then on again).
    void PlayParticleEffect(Engine::RectTransform& effect, Engine::Vector3 position);
    // Confetti on the panel that holds `inside`: under its nearest safe-area
    // ancestor (itself included), at its position.
    void PlayConfettiBurstEffect(Engine::Transform& inside);
    // Cash, gems and chef's hats in colour, each line only for an amount
    // above 0, rising from the position and hiding itself after 1.5 s. A
    // second call starts over.
    void ShowRewardCountText(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats, Engine::Vector3 position);
    // A wallet cash amount, saturated into the label's 32-bit range.
    void ShowRewardCountText(double cash, std::int32_t gems, std::int32_t chefsHats, Engine::Vector3 position);
    void PlayFullScreenConfettiEffect();
    void PlayProgressBarAndCashEffect();
    void StopProgressBarAndCashEffect();

    // The label's text for the three amounts.
    static std::string RewardText(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats);
};

}  // namespace Game
