#pragma once
#include <vector>

namespace Engine {
class World;
}

namespace Game {
class FoodProductionMachineButton;
}

namespace App {

// Once per second: a tap on each green button whose machine shows demand.
class ProduceAction {
public:
    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
    std::vector<Game::FoodProductionMachineButton*> buttons_;  // kept: asked again and again
};

}  // namespace App
