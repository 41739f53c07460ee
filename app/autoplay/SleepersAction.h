#pragma once

namespace Engine {
class World;
}

namespace Game {
class SleepingCharacterManager;
}

namespace App {

// Once a second: a shown sleeping-worker button is pressed (the camera goes to
// a sleeper); once the camera is free again every sleeper is tapped awake and
// the wheel zooms the camera back out over the whole restaurant.
class SleepersAction {
public:
    // The focus lets the camera go after 0.5 s.
    static constexpr float WakeAfterSeconds = 0.6f;
    static constexpr float ZoomOutWheel = 40.0f * 120.0f;

    bool operator()(Engine::World& world);

    static bool TapSleepers(Engine::World& world, const Game::SleepingCharacterManager& sleepers);

    // The wheel over a point of the restaurant that no interface covers (the
    // camera ignores a wheel over the interface).
    static void ZoomOut(Engine::World& world);

private:
    bool waking_ = false;
    bool tapAfterZoomOut_ = false;
    double next_ = 0.0;
};

}  // namespace App
