#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

// The coffee-break popup before an interstitial: slides in when shown,
// counts its seconds down frame by frame on scaled time, then asks for the
// interstitial and hides itself.
class IntersitialCoffeeAD : public Engine::Component {
public:
    static constexpr float HiddenX = -350.0f;
    static constexpr float SlideSeconds = 0.18f;
    static constexpr float CountdownSeconds = 5.0f;

    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Text> timerText;

    float timer = CountdownSeconds;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Game
