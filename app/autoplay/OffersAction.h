#pragma once

namespace Engine {
class World;
}

namespace App {

// An offer popup that shows is closed with its close button: the autoplay
// takes no offer, so the scheduled popups never block the other actions.
class OffersAction {
public:
    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
