/*
 * Switches one canvas group on and off for a set of icon displays. Awake collects the displays,
 * enabling subscribes to their events, and the two handlers set the group's alpha and
 * interactivity together.
 */
#include "framework/modules/cross_promotion/interactive_icons/IconContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiSingleDisplay.h"

namespace Lumora::CrossPromo::InteractiveIconsUI {

void IconContainer::Awake() {
    // Displays are collected only here, so one added below later is not followed.
    icons_.clear();
    for (auto* display : GetComponentsInChildren<InteractiveIconsUiSingleDisplay>(true)) icons_.emplace_back(display);
}

void IconContainer::OnEnable() {
    for (const auto& ref : icons_) {
        if (auto* display = ref.Get()) {
            display->Shown().Add(this, &IconContainer::OnIconShown);
            display->Hidden().Add(this, &IconContainer::OnIconHidden);
        }
    }
}

void IconContainer::OnDisable() {
    // Mirrors OnEnable, so repeated enabling does not stack subscriptions; displays destroyed
    // meanwhile are skipped.
    for (const auto& ref : icons_) {
        if (auto* display = ref.Get()) {
            display->Shown().Remove(this, &IconContainer::OnIconShown);
            display->Hidden().Remove(this, &IconContainer::OnIconHidden);
        }
    }
}

Engine::CanvasGroup* IconContainer::Group() const {
    if (auto* configured = canvasGroup.Get()) return configured;
    return GetComponent<Engine::CanvasGroup>();
}

void IconContainer::OnIconShown(InteractiveIconsUiSingleDisplay&) {
    if (auto* group = Group()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
    }
}

void IconContainer::OnIconHidden(InteractiveIconsUiSingleDisplay&) {
    // One visible icon is enough to keep the group: if two of three are showing and one hides, the
    // loop returns early.
    for (const auto& ref : icons_)
        if (const auto* display = ref.Get(); display != nullptr && display->IsVisible()) return;
    if (auto* group = Group()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
    }
}

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
