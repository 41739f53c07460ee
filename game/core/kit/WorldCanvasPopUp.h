#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

// Keeps an interface panel over a world position, as the main camera sees it.
class WorldCanvasPopUp : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<Engine::RectTransform> panelRect;
    Engine::Ref<Engine::Transform> targetWorldPos;

    void Update() override;
};

}  // namespace Game
