#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Game {

class CameraMover;
class EconomyManager;

// The world sign that buys the mechanic's booth (the mechanic tutorial's
// purchase): nothing is charged, whatever price it shows.
class MechanicBuyButton : public Engine::Component {
public:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> buyButton;
    std::int32_t costOfThisPackingArea = 0;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<CameraMover> cameraMover;

    void Start() override;

    void BuyButtonClicked();
    void UnlockMechanic();
    void UpdateUIElements() {}
};

}  // namespace Game
