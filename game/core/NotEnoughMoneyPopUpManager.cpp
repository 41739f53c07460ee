/*
 * Shows two kinds of notice: a popup for missing cash or gems, and a single floating label reused
 * by all the short messages. ShowPopUp picks between them by button state, while the other public
 * methods go straight to the label. Both kinds kill the tweens left from an earlier showing before
 * starting their own, and a missing popup or label is logged and nothing is shown.
 */
#include "game/core/NotEnoughMoneyPopUpManager.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Game {
namespace {

void ShowPopUpPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For components the whole game object is switched, not just the component. An empty reference is
// skipped, so these parts of the popup are optional.
template <class C>
void ShowPopUpPart(const Engine::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

void NotEnoughMoneyPopUpManager::Awake() {
    if (notEnoughMoneyPopUp == nullptr) notEnoughMoneyPopUp = this;
}

void NotEnoughMoneyPopUpManager::OnDestroy() {
    if (notEnoughMoneyPopUp == this) notEnoughMoneyPopUp = nullptr;
}

void NotEnoughMoneyPopUpManager::ShowPopUp(ButtonStateType type, Engine::Vector3 position) {
    switch (type) {
        case ButtonStateType::CASH:
            ShowNotEnough(true);
            break;
        case ButtonStateType::GEMS:
            ShowNotEnough(false);
            break;
        case ButtonStateType::MAXED:
            ShowFloatingMessage("MaxedOut!", position.y, 1.0f, 0.7f);
            break;
        case ButtonStateType::RV:
        case ButtonStateType::COIN:
            break;
    }
}

void NotEnoughMoneyPopUpManager::ShowRVNotAvailablePopUp(Engine::Vector3 position) {
    ShowFloatingMessage("AD Not Available!", position.y, 0.7f, 0.45f);
}

void NotEnoughMoneyPopUpManager::ShowMechanicIsBusyPopUp() {
    if (!centerPoint) {
        Engine::Log::Error("NotEnoughMoneyPopUpManager has no centerPoint for the mechanic message", name());
        return;
    }
    ShowFloatingMessage("Mechanic Is Busy!", centerPoint->position().y, 0.7f, 0.45f);
}

void NotEnoughMoneyPopUpManager::ShowNotEnough(bool cash) {
    if (!notEnoughPopupCanvas) {
        Engine::Log::Error("NotEnoughMoneyPopUpManager has no popup", name());
        return;
    }
    notEnoughPopupCanvas->gameObject().SetActive(true);
    ShowPopUpPart(cashPack, cash);
    ShowPopUpPart(gemsPack, !cash);
    // Runs before the kill and the fade below, so those have the last word on this popup's alpha
    // tween and interactable state.
    if (closeAllPanels) closeAllPanels();
    // The panel's own fade-in: from wherever its alpha is, usable at once
    // (a fade-out left it non-interactable).
    Engine::Tweens::Kill(*notEnoughPopupCanvas);
    notEnoughPopupCanvas->SetInteractable(true);
    Engine::Tweens::DOFade(*notEnoughPopupCanvas, 1.0f, PopupFadeIn);
    if (notenoughText) notenoughText->SetText(cash ? "NOT ENOUGH CASH!" : "NOT ENOUGH GEMS!");
    ShowPopUpPart(notEnoughMoneyImage, cash);
    ShowPopUpPart(notEnoughGemsImage, !cash);
}

void NotEnoughMoneyPopUpManager::ShowFloatingMessage(std::string_view message, float height, float rise,
                                                     float fadeDelay) {
    if (!notEnoughMoneyText || !notEnoughMoneyTextRT) {
        Engine::Log::Error("NotEnoughMoneyPopUpManager has no floating label for \"" + std::string(message) + "\"",
                           name());
        return;
    }
    Engine::Text& label = *notEnoughMoneyText;
    // The fade runs on the label and the rise on its transform, so both need clearing. A fade-out
    // left from the previous message would otherwise hide the new one midway.
    Engine::RectTransform& placement = *notEnoughMoneyTextRT;
    // A new message cuts the previous one short.
    Engine::Tweens::Kill(label);
    Engine::Tweens::Kill(placement);
    Engine::Tweens::Kill(placement.transform());

    label.gameObject().SetActive(true);
    label.SetText(std::string(message));
    Engine::Tweens::DOFade(label, 1.0f, FloatingFadeIn);

    // Has to come before the position is read: changing the anchored x moves the transform, and
    // start must carry the new x when only its height is replaced.
    placement.SetAnchoredPosition({0.0f, placement.anchoredPosition().y});
    Engine::Transform& transform = placement.transform();
    Engine::Vector3 start = transform.position();
    start.y = height;
    transform.SetPosition(start);
    // The height is in world units, like the position it came from: a message placed at 400 rises
    // to 650.
    Engine::Tweens::DOMoveY(transform, height + FloatingRise, rise);

    // The callback holds its own reference and tests it, since the label may be gone by the time
    // the fade ends.
    Engine::Ref<Engine::Text> labelRef = notEnoughMoneyText;
    // The delay counts alongside the rise. "MaxedOut!" starts to fade at 0.7 s and is hidden at
    // 0.95 s, just before its 1.0 s rise would end; the other messages fade from 0.45 s to 0.7 s,
    // ending together with their rise.
    Engine::Tweens::DOFade(label, 0.0f, FloatingFadeOut).SetDelay(fadeDelay).OnComplete([labelRef] {
        if (labelRef) labelRef->gameObject().SetActive(false);
    });
}

}  // namespace Game
