#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Game {

// The highlight's cut-out: a screen rectangle that takes the size and the
// place of the element a tutorial wants tapped, after every frame's updates.
// The dim images around it are its children, so they follow.
class UIHighlightMask : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> thisRect;
    Engine::Ref<Engine::RectTransform> targetRect;

    void LateUpdate() override;
    // Follows the target now rather than at the end of the frame.
    void Follow();
};

}  // namespace Game
