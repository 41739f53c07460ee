#pragma once
#include <set>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace App {

// Once a second, while the sleeping-worker button ("Zzz") shows: it is
// pressed (the camera goes to a sleeper); once the camera is free again the
// workers the world lists are tapped, the nearest the middle of the screen
// first, one a step, until the button goes; then the wheel zooms the camera
// back out over the whole restaurant. The screen does not tell a sleeper
// from a worker awake, so an awake one may be tapped too (it takes no notice).
class SleepersAction {
public:
    static constexpr const char* ButtonId = "HUD/SleepingWorker";
    // The focus lets the camera go after 0.5 s.
    static constexpr float WakeAfterSeconds = 0.6f;
    // A tap lands over two frames.
    static constexpr float TapSeconds = 0.1f;
    static constexpr int MaxTapsPerRound = 8;
    static constexpr float ZoomOutWheel = 40.0f * 120.0f;

    bool operator()(Engine::World& world);

    // A kitchen worker's name as the world lists it ("FoodRunners/Runner0", "Cleaners/Cleaner0",
    // "DiningPackingTable0/DiningPacker1", "Repair/Mechanic").
    static bool IsWorker(std::string_view id);

    // The wheel over a point of the restaurant that no interface covers (the
    // camera ignores a wheel over the interface).
    static void ZoomOut(Engine::World& world);

private:
    // Taps the untapped worker nearest the middle of the screen; false when none is left.
    bool TapNextWorker(Engine::World& world);

    bool waking_ = false;
    bool tapAfterZoomOut_ = false;
    std::set<std::string> tapped_;
    double next_ = 0.0;
};

}  // namespace App
