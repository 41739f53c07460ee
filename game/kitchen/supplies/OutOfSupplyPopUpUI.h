#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

class FoodProductionMachine;

// The food-icon bubble over a production machine whose stack ran dry.
class OutOfSupplyPopUpUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> foodIcon;
    Engine::Ref<FoodProductionMachine> foodProductionMachine;

    void OnEnable() override;
    // The icon of the machine's food at its current level.
    void UpdateIcon();
};

}  // namespace Game
