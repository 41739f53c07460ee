#pragma once
#include "engine/core/Component.h"

#include <cstdint>

namespace Game {

// A page of the customisation panel: shown, it refreshes its tiles.
class CustomizationTabSelection : public Engine::Component {
public:
    // 0 floors, 1 walls.
    std::int32_t tabIndex = 0;

    void OnEnable() override;
};

}  // namespace Game
