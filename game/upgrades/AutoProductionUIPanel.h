#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Game {

// The temporary automatic-production offer panel. Only pointing it at a
// machine is built so far; its offer content comes with the offers.
class AutoProductionUIPanel : public Engine::Component {
public:
    AutoProductionUIPanel() = default;
    AutoProductionUIPanel(const AutoProductionUIPanel& other) : Component(other), machineIndex(other.machineIndex) {}

    // The machine the panel offers for; -1 before the first tab.
    std::int32_t machineIndex = -1;

    void ModifyPopupForUiTab(std::int32_t index) { machineIndex = index; }

    // Raised once a second by a manager's temporary auto-production
    // countdown: (machine index, seconds left).
    static inline Engine::Event<std::int32_t, float> OnUpdateUi;
};

}  // namespace Game
