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

    // Told of every frame's turn, the autoplay on or off: the recorder hears
    // the autoplay's input between the two calls, the timeline reads the
    // state before each frame.
    class Watcher {
    public:
        virtual void BeforeTurn(Engine::World& world) = 0;
        virtual void AfterTurn(Engine::World& world) = 0;

    protected:
        ~Watcher() = default;
    };

    explicit AutoPlayer(bool enabled) : enabled_(enabled) {}
    bool enabled() const { return enabled_; }

    void Add(std::string name, Action action);
    void AddWatcher(Watcher& watcher) { watchers_.push_back(&watcher); }
    // A replay: `turn` takes the actions' place before every frame.
    void ReplaceTurn(Action turn) { turn_ = std::move(turn); }
    // Play stops before the next frame (a replay that parted from its record).
    void Halt() { halted_ = true; }
    bool halted() const { return halted_; }

    // Called before every frame the runner steps.
    void BeforeFrame(Engine::World& world);
    std::size_t actionsTaken() const { return taken_; }

private:
    struct Named {
        std::string name;
        Action action;
    };
    void Act(Engine::World& world);

    bool enabled_;
    std::vector<Named> actions_;
    std::vector<Watcher*> watchers_;
    Action turn_;
    bool halted_ = false;
    std::size_t taken_ = 0;
};

}  // namespace App
