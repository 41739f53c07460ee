#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/ScreenDump.h"

namespace Engine {
class World;
}

namespace App {

// What the autoplay reads of the screen, as a player reads it: the listed
// items by id, the numbers their labels show, and the world objects a tap
// reaches (the runner's `screen` lists the same).
class ScreenText {
public:
    using Item = Engine::ScreenDump::Item;

    // The listed item with this id.
    static std::optional<Item> Get(Engine::World& world, std::string_view id);
    // The listed items whose ids begin with `prefix`, in listing order.
    static std::vector<Item> Under(Engine::World& world, std::string_view prefix);
    static bool Shown(Engine::World& world, std::string_view id);
    // A listed button that takes presses.
    static bool Pressable(Engine::World& world, std::string_view id);
    // Presses it when it is pressable; false otherwise or when the press is refused.
    static bool Press(Engine::World& world, std::string_view id);

    // An amount as the HUD writes it ("315.72 ", "1.03 k", "12 M", "4 ab");
    // nothing when the text is not one.
    static std::optional<double> Amount(std::string_view text);
    // A countdown as the tiles write it ("hh:mm:ss", "mm:ss" or seconds).
    static std::optional<double> Countdown(std::string_view text);
    // The HUD's cash label; 0 when it is not shown.
    static double Cash(Engine::World& world);

    // A tap at a screen point through the world's input (press, release a frame
    // later); the world's tap targets and their points are WorldTargets'.
    // Refused (false) where the interface covers the point: a player does not
    // tap what a panel hides, and the tap would press the panel instead.
    static bool Tap(Engine::World& world, Engine::Vector2 point);
    // The interface lies over the screen point.
    static bool Covered(Engine::World& world, Engine::Vector2 point);
};

}  // namespace App
