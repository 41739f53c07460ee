#include "game/upgrades/rv/IntersitialCoffeeAD.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"

namespace Game {

void IntersitialCoffeeAD::OnEnable() {
    if (Engine::RectTransform* rect = panel.Get()) {
        rect->SetAnchoredPosition({HiddenX, rect->anchoredPosition().y});
        Engine::Tweens::DOAnchorPosX(*rect, 0.0f, SlideSeconds);
    }
    StartRoutine(CountDown());
}

Engine::Routine IntersitialCoffeeAD::CountDown() {
    for (int left = CountdownSeconds; left > 0; --left) {
        if (Engine::Text* text = timerText.Get()) text->SetText(std::to_string(left) + "s");
        co_await Engine::Seconds(1.0f);
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowIntersitialADs();
    gameObject().SetActive(false);
}

}  // namespace Game
