#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/kit/CanvasGroupDoFader.h"

namespace Game {

// The packaging-material purchase panel, one per scene.
class StorageRoomUiManager : public Engine::Component {
public:
    // The first instance stays.
    static inline StorageRoomUiManager* Instance = nullptr;

    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;

    void Awake() override;
    void OnDestroy() override;

    // Shows and fades in the panel, focuses the camera on the storage area
    // and fades out the on-screen buttons.
    void OpenPanel();
    // Runs the close button's handlers, which close the panel.
    void ClosePanel();
};

}  // namespace Game
