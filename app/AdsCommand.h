#pragma once
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace App {

// The runner's `ad` command over the simulated providers:
//   ad                           "ads: MODE, showing ..., banner ..."
//   ad MODE                      how later ads end
//   ad finish reward|cancel|fail ends the ad on screen (a manual show)
class AdsCommand {
public:
    static constexpr const char* Usage = "ad [MODE | finish reward|cancel|fail]";

    // The answer line, without its newline.
    static std::string Execute(Engine::World& world, const std::vector<std::string>& args);
    // Sets the mode by name; false for an unknown one.
    static bool SetMode(Engine::World& world, const std::string& mode);
};

}  // namespace App
