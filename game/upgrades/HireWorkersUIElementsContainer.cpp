/*
 * Presents a hire offer and passes the player's choice on. Show fills the labels and switches the
 * buttons from the offer it is given. A tap on cash or gems invokes the matching callback list at
 * once, while a video first has to be reported as watched. Nothing is charged or counted here;
 * that is left to the listeners.
 */
#include "game/upgrades/HireWorkersUIElementsContainer.h"

#include "game/core/AudioManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/ftue/FTUEManager.h"

namespace Game {

namespace {

void HireLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void HireButtonShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void PlayHireSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace

void HireWorkersUIElementsContainer::HireWithCashButtonClicked() {
    OnCashBuyButtonClick.Invoke();
    PlayHireSound();
}

void HireWorkersUIElementsContainer::HireWithGemsButtonClicked() {
    OnHireWithGemsButtonClicked.Invoke();
    PlayHireSound();
}

void HireWorkersUIElementsContainer::HireWithRVButtonClicked() {
    Engine::Ref<HireWorkersUIElementsContainer> self(this);
    // The answer comes later through the callback, so the handle is tested before the row is used.
    video_.Ask([self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    });
}

void HireWorkersUIElementsContainer::OnAdSuccessfullyWatched(bool adAvailable) {
    // Without a watched video the listeners are not told, and a notice appears at the video button
    // or, lacking one, at the row.
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* notice = NotEnoughMoneyPopUpManager::Instance())
            notice->ShowRVNotAvailablePopUp(rvHireButton ? rvHireButton->transform().position() : transform().position());
        return;
    }
    OnHireWithAdClicked.Invoke();
    PlayHireSound();
}

void HireWorkersUIElementsContainer::Show(const Offer& offer) {
    HireLabel(workersCountText, "Qty : " + std::to_string(offer.hired) + "/" + std::to_string(offer.total));
    // This branch covers the sold-out state, where the three buttons give way to maxButton.
    if (!offer.sellable) {
        HireLabel(cashCountText, "MAX");
        HireLabel(rvText, "MAX");
        HireLabel(gemsCountText, "MAX");
        if (cashHireButton) cashHireButton->SetInteractable(false);
        HireButtonShown(cashHireButton, false);
        HireButtonShown(gemsHireButton, false);
        HireButtonShown(rvHireButton, false);
        if (maxButton) maxButton->SetActive(true);
        return;
    }
    // Undoes what the sold-out branch did, so a row can return to selling when a later offer
    // allows it.
    if (maxButton) maxButton->SetActive(false);
    HireButtonShown(cashHireButton, true);
    HireLabel(cashCountText, ValuesCalculator::GetFormattedEconomyValue(offer.price, true));
    // Having exactly the price is enough: 50 in cash buys at 50. The gem button follows the same
    // rule.
    if (cashHireButton) cashHireButton->SetInteractable(offer.price <= offer.cash);
    HireLabel(gemsCountText, std::to_string(offer.gemsCost));
    if (gemsHireButton) gemsHireButton->SetInteractable(offer.gems >= offer.gemsCost);
    // A tutorial step on screen leaves only the cash way.
    const bool alternatives = !FTUEManager::StepShown();
    HireButtonShown(gemsHireButton, alternatives);
    HireButtonShown(rvHireButton, alternatives);
}

}  // namespace Game
