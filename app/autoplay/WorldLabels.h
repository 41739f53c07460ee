#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace App {

// The words a world target draws on itself, as `screen` prints them after
// its marks (`reads "Unlock Now" price "2.5 k"`): a machine's unlock sign
// shows its kiosk-order count (or "Unlock Now") and its price. Labels on a
// world canvas are the listing's already; these stand on the object.
class WorldLabels {
public:
    struct Label {
        std::string_view name;  // as printed
        std::string_view path;  // the Text below the target
    };
    static constexpr std::string_view Reads = "reads";
    static constexpr std::string_view Price = "price";
    static constexpr std::array<Label, 2> Labels{{{Reads, "CountRow/Count"}, {Price, "BuyButton/Price"}}};

    // ` reads "..." price "..."`, or empty when the target draws none of them.
    static std::string Text(const Engine::GameObject& target);
    // The label's text while it is drawn (shown, not empty).
    static std::optional<std::string> Get(const Engine::GameObject& target, std::string_view name);
};

}  // namespace App
