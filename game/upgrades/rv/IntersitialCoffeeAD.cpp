/*
 * Slides a panel in, counts down and asks for an interstitial, then deactivates itself so that the
 * request is made once per show.
 */
#include "game/upgrades/rv/IntersitialCoffeeAD.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"

namespace Game {

void IntersitialCoffeeAD::OnEnable() {
    if (Engine::RectTransform* rect = panel.Get()) {
        rect->SetAnchoredPosition({HiddenX, rect->anchoredPosition().y});
        Engine::Tweens::DOAnchorPosX(*rect, 0.0f, SlideSeconds);
    }
    timer = CountdownSeconds;
}

void IntersitialCoffeeAD::Update() {
    timer -= world().time().deltaTime();
    // The cast drops the fraction, so the label reads "4s" from just under 5 seconds and "0s"
    // through the last one.
    if (Engine::Text* text = timerText.Get()) text->SetText(std::to_string(static_cast<int>(timer)) + "s");
    if (timer > 0.0f) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowIntersitialADs();
    gameObject().SetActive(false);
}

}  // namespace Game
