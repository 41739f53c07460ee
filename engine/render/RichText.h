#pragma once
// Splits a label's text into characters with their style, reading the tags
// the game writes: <color=#RRGGBB>, <color=red> (and "<color #RRGGBB>"),
// <b>, <br>, <size=N> and <size=N%>, each closed by its </...> tag. Other
// known markup tags (<i>, <pos=...>, ...) are dropped; anything else that
// looks like a tag is shown as written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine::Render {

struct TextStyle {
    Color color;
    bool bold = false;
    float size = 0.0f;
};

// '\n' marks a line break.
struct RichChar {
    char32_t codepoint = 0;
    TextStyle style;
};

class RichText {
public:
    static void Parse(std::string_view text, bool richText, const TextStyle& base, std::vector<RichChar>& out);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; false when unknown.
    static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace Engine::Render
