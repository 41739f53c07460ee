#pragma once
#include "engine/core/Component.h"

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
};

}  // namespace Game
