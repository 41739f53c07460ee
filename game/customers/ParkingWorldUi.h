#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game {

// The price label standing on a locked parking slot.
class ParkingWorldUi : public Engine::Component {
public:
    Engine::Ref<Engine::Text> costText;

    void UpdateCostText(const std::string& text);
};

}  // namespace Game
