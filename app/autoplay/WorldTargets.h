#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// What a tap in the world can reach now, as `screen` prints it ("world
// Kitchen/MachineBurger tap 540 1050"): each target's parent and name, and
// the screen point a tap reaches it at.
class WorldTargets {
public:
    struct Target {
        std::string name;  // "Parent/Name"
        Engine::Vector2 point;
        Engine::GameObject* object = nullptr;  // only to tell whether the tap reached it
    };

    static std::vector<Target> List(Engine::World& world);
    // The first target whose name begins with `prefix`.
    static const Target* Find(const std::vector<Target>& targets, std::string_view prefix);
    // Taps the target's point as a player would; true when the tap reached it.
    static bool Tap(Engine::World& world, const Target& target);
};

}  // namespace App
