/*
 * Drives an upgrade row's milestone bar and turns clicks on its buy button, held or not, into
 * OnBuyButtonClick. Enabling the widget looks up its helpers and subscribes to the hold button;
 * disabling or destroying it drops that subscription. The row pushes new levels in through
 * UpdateProgressBar, which fills the bar, ends a running hold when the milestone changes and moves
 * the shared particle effect to the fill's edge. Nothing is bought here: listeners of the event do
 * that.
 */
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

#include "engine/ui/SafeArea.h"

namespace Game {

void UpgradeUIElementWithProgressBar::OnEnable() {
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!uiParticleEffectsManager) uiParticleEffectsManager = UIParticleEffectsManager::Instance();
    // With noHoldClick set nothing is subscribed here, so presses on the buy button don't reach
    // OnBuyButtonClick through this widget.
    if (!noHoldClick) AddButtonHoldClickEvents();
    if (costText) costText->SetEnableWordWrapping(false);
}

void UpgradeUIElementWithProgressBar::OnDisable() { RemoveButtonHoldClickEvents(); }

void UpgradeUIElementWithProgressBar::OnDestroy() { RemoveButtonHoldClickEvents(); }

void UpgradeUIElementWithProgressBar::AddButtonHoldClickEvents() {
    if (!buyButton) return;
    if (!holdClickableButton) holdClickableButton = HoldClickableButton::AttachTo(*buyButton);
    // A hold's repeats run the subscribers as they were at the press, so the
    // handler must not reach a destroyed widget.
    Engine::Ref<UpgradeUIElementWithProgressBar> self(this);
    // Kept in holdSubscription_ so that RemoveButtonHoldClickEvents can end it by resetting the
    // field; doing so twice, on disable and again on destroy, is harmless.
    holdSubscription_ = holdClickableButton->OnHoldClicked.Subscribe([self] {
        if (self) self->ButtonClickAndHoldAction();
    });
}

void UpgradeUIElementWithProgressBar::RemoveButtonHoldClickEvents() { holdSubscription_ = {}; }

void UpgradeUIElementWithProgressBar::ButtonClickAndHoldAction() { OnBuyButtonClick.Invoke(); }

// previousMaxValue is the level where the current milestone began and maxLevel the one where it
// ends, so the bar shows progress within the milestone, not from zero.
void UpgradeUIElementWithProgressBar::UpdateProgressBar(int currentLevel, int maxLevel, int previousMaxValue,
                                                        bool isMaxed) {
    if (!progressFillBar) return;
    // Zero means no milestone has been seen yet: the first call just records it. A later change
    // means a milestone was crossed, and the hold is stopped so that it doesn't run on into the
    // next one.
    if (progressBarMaxLevel == 0) {
        progressBarMaxLevel = maxLevel;
    } else if (maxLevel != progressBarMaxLevel) {
        progressBarMaxLevel = maxLevel;
        if (holdClickableButton) holdClickableButton->ForceStopButtonHoldClick();
    }

    float fill = 1.0f;
    // At level 15 between milestones 10 and 25 the fill is 5 / 15, about 0.33. An empty span would
    // divide by zero, so it reads 0; a maxed row stays at 1.
    if (!isMaxed) {
        const float span = static_cast<float>(maxLevel - previousMaxValue);
        fill = span != 0.0f ? static_cast<float>(currentLevel - previousMaxValue) / span : 0.0f;
    }
    progressFillBar->SetFillAmount(fill);

    // A maxed bar is full, yet its effect goes to the left end.
    const float effectAt = isMaxed ? 0.0f : fill;
    if (!imageRectTransform) imageRectTransform = progressFillBar->gameObject().GetComponent<Engine::RectTransform>();
    if (!uiParticleEffectsManager) uiParticleEffectsManager = UIParticleEffectsManager::Instance();
    if (!effectParent)
        if (auto* safeArea = progressFillBar->gameObject().GetComponentInParent<Engine::SafeArea>())
            effectParent = safeArea->transform();
    if (imageRectTransform && uiParticleEffectsManager && uiParticleEffectsManager->upgradeProgressBarEffect) {
        const float width = imageRectTransform->rect().width;
        // Local x counts from the pivot, so the pivot's share of the width is taken off: a fill of
        // 0.25 on a bar 200 wide with pivot 0.5 gives 50 - 100 = -50.
        const Engine::Vector3 local{effectAt * width - width * imageRectTransform->pivot().x, 0.0f, 0.0f};
        const Engine::Vector3 world = progressFillBar->transform().TransformPoint(local);
        Engine::Transform& effect = uiParticleEffectsManager->upgradeProgressBarEffect->transform();
        // The parent is set before the world position, so the position written last is the one
        // that holds.
        if (effectParent) effect.SetParent(effectParent.Get());
        effect.SetPosition(world);
    }

    if (isMaxed) {
        if (!canvasImagePopperOnClick && buyButton)
            canvasImagePopperOnClick = buyButton->gameObject().GetComponent<CanvasImagePopperOnClick>();
        if (canvasImagePopperOnClick) canvasImagePopperOnClick->SetButtonStateType(ButtonStateType::MAXED);
    }
}

}  // namespace Game
