#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a simulated second: a simulated full-screen ad (a simulated provider's
// or the desktop mediation SDK's) whose Close button is up gets closed.
class SimulatedAdCloseAction {
public:
    static constexpr const char* CanvasPrefix = "Canvas Dummy Ad ";
    static constexpr const char* SdkCanvasPrefix = "MaxSdkAd ";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
