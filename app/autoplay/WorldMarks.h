#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace App {

// The marks a player reads over a world target, as `screen` prints them
// after the target's tap point ("shows VipMarker PatienceBar"): a customer's
// VIP glow and the patience bar over its head while it waits; a machine's
// out-of-supply bubble, its red button, its repair bar and its demand badge,
// its button's green face, and an unlock sign's buy button while it is drawn
// lit (a greyed button shows no mark).
class WorldMarks {
public:
    struct Mark {
        std::string_view name;  // as printed
        std::string_view path;  // the shown object below the target
    };
    static constexpr std::string_view VipMarker = "VipMarker";
    static constexpr std::string_view PatienceBar = "PatienceBar";
    static constexpr std::string_view OutOfSupply = "OutOfSupply";
    static constexpr std::string_view RedButton = "RedButton";
    static constexpr std::string_view RepairBar = "RepairBar";
    static constexpr std::string_view OrdersBadge = "OrdersBadge";
    static constexpr std::string_view GreenFace = "GreenFace";
    static constexpr std::string_view BuyReady = "BuyReady";
    static constexpr std::array<Mark, 8> Marks{{{VipMarker, "VipEffect"},
                                                {PatienceBar, "OrderUI/EmojiBar"},
                                                // supplies
                                                {OutOfSupply, "OutOfSupply"},
                                                {RedButton, "Button/Pivot/Red"},
                                                {RepairBar, "RepairBar"},
                                                // production and unlock signs
                                                {OrdersBadge, "OrdersCanvas"},
                                                {GreenFace, "Pivot/Green"},
                                                {BuyReady, "BuyButton"}}};

    // " shows A B", or empty when the target shows none of the marks.
    static std::string Text(const Engine::GameObject& target);
    static bool Shows(const Engine::GameObject& target, std::string_view mark);
};

}  // namespace App
