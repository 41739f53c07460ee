#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/kitchen/IMachineUnlockSign.h"

namespace Game {

// A machine's unlock sign until the unlock button lands: a question mark
// until the registry reveals the machine's food.
class UnlockSignStandIn : public Engine::Component, public IMachineUnlockSign {
public:
    Engine::Ref<Engine::GameObject> foodIcon;
    Engine::Ref<Engine::GameObject> questionMark;
    bool revealed = false;

    void RevealFoodIcon() override;
};

}  // namespace Game
