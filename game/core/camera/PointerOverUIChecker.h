#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiHit.h"

#include <vector>

namespace Game {

// Whether the pointer is over the interface: any element the event system
// hits there that lies on the interface layer.
class PointerOverUIChecker : public Engine::Component {
public:
    static inline PointerOverUIChecker* pointerOverUIChecker = nullptr;
    static PointerOverUIChecker* Instance() { return pointerOverUIChecker; }

    int UILayer = Engine::kUiLayer;

    void Awake() override;
    void OnDestroy() override;

    bool IsPointerOverUIElement();
    bool IsPointerOverUIElement(const std::vector<Engine::UiHit>& results) const;
    // What the event system hits at the current pointer position; valid
    // until the next call.
    const std::vector<Engine::UiHit>& GetEventSystemRaycastResults();

private:
    std::vector<Engine::UiHit> results_;
};

}  // namespace Game
