/*
 * Shows and hides the Orders panel through its fader and keeps the on-screen HUD buttons in the
 * opposite state. Open activates the object before switching tabs and fading in; Close returns to
 * DroneTab before fading out. Without a fader, both do nothing.
 */
#include "game/customers/OrdersPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/UITabSwitcher.h"

namespace Game {

void OrdersPanel::Awake() {
    if (ordersPanel == nullptr) ordersPanel = this;
}

void OrdersPanel::OnDestroy() {
    if (ordersPanel == this) ordersPanel = nullptr;
}

void OrdersPanel::Open(std::int32_t tab) {
    CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    if (fader == nullptr) return;
    // Showing it selects the first tab; then the one asked for.
    fader->gameObject().SetActive(true);
    // Skips the switch when the wanted tab is already the current one.
    if (UITabSwitcher* tabs = uITabSwitcher.Get(); tabs && tab != tabs->currentTabIndex) tabs->SwitchTab(tab);
    fader->FadeInGroup();
    if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->FadeOutOnScreenButtons();
}

void OrdersPanel::Close() {
    CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    // The activeSelf test stops a Close on a hidden panel from fading the HUD buttons in again.
    if (fader == nullptr || !fader->gameObject().activeSelf()) return;
    // Back on the first tab, so the open tab lets its cards go.
    if (UITabSwitcher* tabs = uITabSwitcher.Get(); tabs && tabs->currentTabIndex != DroneTab) tabs->SwitchTab(DroneTab);
    fader->FadeOutGroup();
    if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->FadeInOnScreenButtons();
}

bool OrdersPanel::IsOpen() const {
    const CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    return fader != nullptr && fader->gameObject().activeInHierarchy();
}

}  // namespace Game
