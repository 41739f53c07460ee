#pragma once

namespace Engine {
class World;
}

namespace App {

// The storage room's empty mark: open the room, buy, close.
class PackagingAction {
public:
    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

}  // namespace App
