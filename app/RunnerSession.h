#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

namespace Engine {
class World;
}

namespace App {

// The runner's commands on a booted world, one line each; every command
// answers on `out`. Time only moves in whole frames of `frame` seconds.
class RunnerSession {
public:
    RunnerSession(Engine::World& world, float frame, AutoPlayer& autoplay, std::ostream& out);

    // False once the command asks to quit. Unknown commands and bad
    // arguments answer one line and play goes on.
    bool Execute(const std::string& line);
    // Plays simulated seconds (the autoplayer acting before each frame);
    // stops early when a signal asks to quit.
    void Play(double seconds);
    // Writes the close time and the whole save state now.
    bool Save();

    static const char* Help();
    static std::string WalletLine();
    // "customers: served N, vip V, rated R, kiosk orders K" from the save
    // state and the kiosks' stored count.
    static std::string CustomersLine(Engine::World& world);

private:
    // "world PATH tap X Y", one line for each object a tap can reach now.
    std::string WorldTargetsText() const;
    void Step();
    void Press(const std::vector<std::string>& args);
    void Tap(const std::vector<std::string>& args);
    void Drag(const std::vector<std::string>& args);
    void Wait(const std::vector<std::string>& args);
    void Screenshot(const std::string& path);

    Engine::World& world_;
    float frame_;
    AutoPlayer& autoplay_;
    std::ostream& out_;
};

}  // namespace App
