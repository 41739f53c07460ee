/*
 * Tops the wallet up after a watched video and closes the not-enough-money popup. A click asks for
 * the video, and its answer comes back to OnAdSuccessfullyWatched, where isGemsOption picks gems
 * or cash.
 */
#include "game/upgrades/AlternateButtonHandler.h"

#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"

namespace Game {

void AlternateButtonHandler::ADClicked() {
    // The answer may arrive after this button is destroyed, so the callback tests a Ref instead of
    // using this.
    Engine::Ref<AlternateButtonHandler> self(this);
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

void AlternateButtonHandler::OnAdSuccessfullyWatched(bool adAvailable) {
    NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance();
    // Without a video the popup stays open and nothing is paid.
    if (!adAvailable) {
        if (popup) popup->ShowRVNotAvailablePopUp(transform().position());
        return;
    }
    EconomyManager* wallet = EconomyManager::Instance();
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    // Effects start at center when it is set, otherwise at the button itself.
    const Engine::Vector3 at = center ? center->transform().position() : transform().position();
    if (isGemsOption) {
        if (wallet) wallet->IncreaseGems(GemsReward);
        if (effects) {
            effects->PlayGemsEffect(at);
            effects->ShowRewardCountText(0, static_cast<std::int32_t>(GemsReward), 0, at);
        }
        GameAnalyticsController::NewDesignEvent(world(), "rv:gems_pack_1");
    } else {
        // Doubled by the wallet under double earning; the text keeps the pack's amount.
        if (wallet) wallet->IncreaseCash(CashReward);
        if (effects) {
            effects->PlayCashEffect(at);
            effects->ShowRewardCountText(CashReward, 0, 0, at);
        }
        GameAnalyticsController::NewDesignEvent(world(), "rv:cash_pack_1");
    }
    // Fades the popup if it has a fader, else switches it off at once; with no popup or canvas
    // there is nothing to close.
    Engine::CanvasGroup* canvas = popup ? popup->notEnoughPopupCanvas.Get() : nullptr;
    if (canvas == nullptr) return;
    if (auto* fader = canvas->gameObject().GetComponent<CanvasGroupDoFader>())
        fader->FadeOutGroup();
    else
        canvas->gameObject().SetActive(false);
}

}  // namespace Game
