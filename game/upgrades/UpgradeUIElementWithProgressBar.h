/*
 * Declares the widget that an upgrade row fills with its labels and levels and listens to for buy
 * requests. The references to managers and helper components may be left unset: the widget looks
 * them up when enabled or on the first bar update that needs them, and keeps what it finds. A
 * missing one skips the part that depends on it.
 */
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HoldClickableButton.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"

namespace Game {

// The display half of an upgrade row: labels, buy button and the milestone
// bar. The row writes the labels and calls UpdateProgressBar; the widget turns
// a held buy button into repeated OnBuyButtonClick requests.
class UpgradeUIElementWithProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fromIcon;
    Engine::Ref<Engine::Image> progressFillBar;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Text> levelText;  // optional
    Engine::Ref<Engine::Text> fromText;
    Engine::Ref<Engine::Text> toText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> buyButton;
    Engine::SceneEvent<> OnBuyButtonClick;
    // Read in OnEnable, so a change takes effect the next time the widget is enabled.
    bool noHoldClick = false;
    Engine::Ref<HoldClickableButton> holdClickableButton;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<UIParticleEffectsManager> uiParticleEffectsManager;
    Engine::Ref<Engine::RectTransform> imageRectTransform;
    // Parent for the particle effect; if unset, the first bar update takes the SafeArea above the
    // bar.
    Engine::Ref<Engine::Transform> effectParent;
    // The milestone last passed to UpdateProgressBar, 0 before the first call; a different value
    // there stops a running hold.
    std::int32_t progressBarMaxLevel = 0;
    Engine::Ref<CanvasImagePopperOnClick> canvasImagePopperOnClick;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AddButtonHoldClickEvents();
    void RemoveButtonHoldClickEvents();
    void ButtonClickAndHoldAction();
    void BuyButtonClicked() {}
    void UpdateProgressBar(int currentLevel, int maxLevel, int previousMaxValue, bool isMaxed);

private:
    // Holds the link to holdClickableButton's event; assigning an empty one ends it.
    Engine::Subscription holdSubscription_;
};

}  // namespace Game
