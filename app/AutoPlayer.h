#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace App {

// A simple player for --autoplay: before each frame it may act, and only
// through the input a person has (presses of what is on screen, taps on the
// world), never by calling game code. Each area adds its own actions.
class AutoPlayer {
public:
    // Answers whether it acted; asked in order until one acts.
    using Action = std::function<bool(Engine::World&)>;

    explicit AutoPlayer(bool enabled) : enabled_(enabled) {}
    bool enabled() const { return enabled_; }

    void Add(std::string name, Action action);
    // Called before every frame the runner steps.
    void BeforeFrame(Engine::World& world);
    std::size_t actionsTaken() const { return taken_; }

private:
    struct Named {
        std::string name;
        Action action;
    };
    bool enabled_;
    std::vector<Named> actions_;
    std::size_t taken_ = 0;
};

}  // namespace App
