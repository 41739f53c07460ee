/*
 * Runs an offer from show to hide. The video path goes through RvVideoRequest to OnVideoAnswered,
 * the gem path is settled within the click, and both call Grant, then SendEvent, and AfterGrant
 * last. FadeOut starts the fade, whose end deactivates the object. Callbacks hold a Ref to the
 * popup and check it, since they may run after the popup is gone.
 */
#include "game/upgrades/rv/RvPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"

namespace Game {

// Bound at the first show: the scene sets the fields after adding the component.
void RvPopup::Start() {
    if (Engine::Button* button = videoButton.Get()) button->onClick.AddListener(this, &RvPopup::VideoButtonClicked);
    if (Engine::Button* button = gemsButton.Get()) button->onClick.AddListener(this, &RvPopup::GemsButtonClicked);
    if (Engine::Button* button = closeButton.Get()) button->onClick.AddListener(this, &RvPopup::FadeOut);
    if (CanvasGroupDoFader* fader = canvasGroupDoFader.Get()) {
        Engine::Ref<RvPopup> self(this);
        fadedOut_ = fader->OnFadeOutDone.AddListener([self] {
            if (RvPopup* popup = self.Get()) popup->gameObject().SetActive(false);
        });
    }
}

void RvPopup::OnEnable() {
    // Starts invisible, whatever alpha the last showing left.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    if (CanvasGroupDoFader* fader = canvasGroupDoFader.Get()) fader->FadeInGroup();
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->CloseAllPanels();
    if (EconomyManager* wallet = EconomyManager::Instance()) {
        Engine::Ref<RvPopup> self(this);
        // The handle is kept only while the popup is shown; OnDisable drops it and the next show
        // subscribes anew.
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([self] {
            if (RvPopup* popup = self.Get()) popup->RefreshGemsButton();
        });
    }
    RefreshGemsButton();
}

void RvPopup::OnDisable() { gemsChanged_ = {}; }

bool RvPopup::GemsAffordable() const {
    const EconomyManager* wallet = EconomyManager::Instance();
    return wallet != nullptr && wallet->GemsCount() >= gemsCost;
}

void RvPopup::RefreshGemsButton() {
    if (Engine::Button* button = gemsButton.Get()) button->SetInteractable(GemsAffordable());
}

void RvPopup::SendEvent(std::string_view prefix) const {
    GameAnalyticsController::NewDesignEvent(world(), std::string(prefix) + std::string(OfferName()));
}

void RvPopup::VideoButtonClicked() {
    Engine::Ref<RvPopup> self(this);
    video_.Ask([self](bool watched) {
        if (RvPopup* popup = self.Get()) popup->OnVideoAnswered(watched);
    });
    OnVideoAsked();
}

// An unwatched video grants nothing and normally leaves the popup open, so the player can retry or
// pay gems. With hidesOnVideoAnswer set, either answer hides it at once.
void RvPopup::OnVideoAnswered(bool watched) {
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* notices = NotEnoughMoneyPopUpManager::Instance())
            notices->ShowRVNotAvailablePopUp(NoticePosition());
    } else {
        Grant();
        SendEvent("rv:");
    }
    if (hidesOnVideoAnswer) gameObject().SetActive(false);
    else if (watched) FadeOut();
    if (watched) AfterGrant();
}

Engine::Vector3 RvPopup::NoticePosition() const { return transform().position(); }

void RvPopup::GemsButtonClicked() {
    EconomyManager* wallet = EconomyManager::Instance();
    // Checked again at the click rather than trusting the button's state. At the default cost of
    // 15, a balance of 15 is enough and 14 is not.
    if (wallet != nullptr && GemsAffordable()) {
        wallet->ReduceGems(gemsCost);
        // Set only around Grant, so that an override can tell a gem purchase from a video.
        paidWithGems_ = true;
        Grant();
        paidWithGems_ = false;
        SendEvent("gems:");
        FadeOut();
        AfterGrant();
    }
    RefreshGemsButton();
}

// Without a fader no fade-out end would ever come to hide the popup, so it is deactivated here.
void RvPopup::FadeOut() {
    if (CanvasGroupDoFader* fader = canvasGroupDoFader.Get()) fader->FadeOutGroup();
    else gameObject().SetActive(false);
}

}  // namespace Game
