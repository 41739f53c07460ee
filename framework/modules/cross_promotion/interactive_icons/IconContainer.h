#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {

class InteractiveIconsUiSingleDisplay;

// Fades a group of icon displays: in as soon as one shows, out once none is
// visible. Sits on their canvas; the displays are those below it when it wakes.
class IconContainer final : public Engine::Component {
public:
    IconContainer() = default;
    IconContainer(const IconContainer&) = delete;

    // Empty: the group on this object.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    const std::vector<Engine::Ref<InteractiveIconsUiSingleDisplay>>& Icons() const { return icons_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::CanvasGroup* Group() const;
    void OnIconShown(InteractiveIconsUiSingleDisplay& display);
    void OnIconHidden(InteractiveIconsUiSingleDisplay& display);

    std::vector<Engine::Ref<InteractiveIconsUiSingleDisplay>> icons_;
};

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
