/*
 * Registers the scene's purchase panel and opens or closes it on request. Opening also moves the
 * camera and fades the on-screen buttons; either is skipped when absent, while a missing panel
 * stops the whole call.
 */
#include "game/kitchen/packaging/StorageRoomUiManager.h"

#include "engine/log/Log.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"

namespace Game {

void StorageRoomUiManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

// A duplicate being destroyed leaves the first instance's registration in place.
void StorageRoomUiManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StorageRoomUiManager::OpenPanel() {
    if (!canvasGroupDoFader) {
        Engine::Log::Error("Packaging panel: no panel to open", name());
        return;
    }
    // The object is switched on first, so the fade works on an active group.
    canvasGroupDoFader->gameObject().SetActive(true);
    canvasGroupDoFader->FadeInGroup();
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnPackagingSupplyArea();
    if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
        if (globals->onScreenButtonsFader) globals->onScreenButtonsFader->FadeOutGroup();
}

void StorageRoomUiManager::ClosePanel() {
    if (closeButton) closeButton->onClick.Invoke();
}

}  // namespace Game
