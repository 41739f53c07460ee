#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a second, with no repair running (no repair bar filling): the side
// panel's broken-machine indicator opens the first broken machine's panel;
// there the cash repair is pressed when it can be, else the panel is closed.
class RepairAction {
public:
    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Repair, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

}  // namespace App
