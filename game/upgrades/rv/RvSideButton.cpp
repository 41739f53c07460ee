/*
 * Showing the button slides it in; a tap sends a video request, and the answer grants the reward
 * or shows a notice. Either way the button then hides, until something activates it again.
 */
#include "game/upgrades/rv/RvSideButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"

namespace Game {

// Bound at the first show: the scene sets the fields after adding the component.
void RvSideButton::Start() {
    if (Engine::Button* tap = button.Get()) tap->onClick.AddListener(this, &RvSideButton::Clicked);
}

void RvSideButton::OnEnable() {
    Engine::RectTransform* rect = thisRT.Get();
    if (rect == nullptr) return;
    // A slide still running from an earlier show would pull against the new one.
    Engine::Tweens::Kill(*rect);
    // Moves from x = 350 to x = 0 in 0.25 s and keeps the height the scene gave it.
    rect->SetAnchoredPosition({SlideOffset, rect->anchoredPosition().y});
    Engine::Tweens::DOAnchorPosX(*rect, 0.0f, SlideSeconds);
}

void RvSideButton::Clicked() {
    Engine::Ref<RvSideButton> self(this);
    video_.Ask([self](bool watched) {
        if (RvSideButton* side = self.Get()) side->OnVideoAnswered(watched);
    });
}

void RvSideButton::OnVideoAnswered(bool watched) {
    if (watched) {
        Grant();
        SendEvent("rv:");
    } else if (NotEnoughMoneyPopUpManager* notices = NotEnoughMoneyPopUpManager::Instance()) {
        notices->ShowRVNotAvailablePopUp(NoticePosition());
    }
    gameObject().SetActive(false);
}

void RvSideButton::SendEvent(std::string_view prefix) const {
    // An offer with an empty name still grants but sends no event.
    if (OfferName().empty()) return;
    GameAnalyticsController::NewDesignEvent(world(), std::string(prefix) + std::string(OfferName()));
}

}  // namespace Game
