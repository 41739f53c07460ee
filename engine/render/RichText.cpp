/*
 * Turns a label's string into a flat list of code points, each carrying its own full style. Parse
 * walks the text once: at a '<' it tries to read a tag, and a recognised one changes the open
 * colours, sizes or bold count, from which the current style is rebuilt. Other text is decoded as
 * UTF-8 and pushed with that style. Unrecognised tags and broken bytes don't stop the parse but
 * come out as characters.
 */
#include "engine/render/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Engine::Render {

namespace {

// Lower case, as Parse compares them with a lowered name. The size must match the list, since a
// spare empty entry would make "<>" vanish too.
constexpr std::array<std::string_view, 28> kDroppedTags = {
    "i", "u", "s", "pos", "align", "alpha", "mark", "sup", "sub", "nobr", "font", "line-height", "voffset",
    "cspace", "mspace", "indent", "lowercase", "uppercase", "smallcaps", "sprite", "link", "width", "margin",
    "noparse", "style", "rotate", "space", "material"};

// Decodes one UTF-8 sequence at `i`; broken bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    // At least one byte is consumed per call, which is what lets Parse's loop end.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return 0xFFFD;
    // A byte that doesn't continue the sequence is left unread and starts the next character: E2
    // 41 gives U+FFFD, then 'A'. A whole one, E2 82 AC, builds 0x2, 0x82, 0x20AC.
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Four-byte sequences can hold values beyond Unicode's last code point.
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string LowerTagText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// Quotes go as well as spaces, so <color="red"> reads as red.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

// "<size=N>" absolute, "N%" of the label's size, "+N"/"-N" relative to the current size.
bool ParseSize(std::string_view value, float base, float current, float& size) {
    value = Trim(value);
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    }
    bool relative = false;
    // from_chars accepts a leading '-' but not a '+', so only the plus is removed and the minus
    // stays to make the number negative. With a current size of 20, "+4" gives 24 and "-4" gives
    // 16.
    if (!value.empty() && value.front() == '+') {
        relative = true;
        value.remove_prefix(1);
    } else if (!value.empty() && value.front() == '-') {
        relative = true;
    }
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number: "12px" is refused, and Parse then shows the tag as text.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return false;
    if (percent) size = base * number / 100.0f;
    else if (relative) size = current + number;
    else size = number;
    // A relative step can fall below zero, as "-30" from 20 does. The size is already written by
    // then, so callers may use it only on true.
    return size >= 0.0f;
}

}  // namespace

// The colour is written only on success, so a failed call leaves the caller's value alone.
bool RichText::ParseColor(std::string_view value, Color& color) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        std::array<int, 8> d{};
        for (std::size_t k = 0; k < value.size(); ++k) {
            // The bound is tested first, so a ninth digit fails before it could index past the
            // array.
            if (k >= d.size() || (d[k] = HexDigit(value[k])) < 0) return false;
        }
        auto pair = [&](int k) { return d[static_cast<std::size_t>(k)] * 16 + d[static_cast<std::size_t>(k) + 1]; };
        switch (value.size()) {
            // Short forms double each digit: F is 15 * 17 = 255, the same as FF.
            case 3: color = Color::FromBytes(d[0] * 17, d[1] * 17, d[2] * 17); return true;
            case 4: color = Color::FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, d[3] * 17); return true;
            case 6: color = Color::FromBytes(pair(0), pair(2), pair(4)); return true;
            case 8: color = Color::FromBytes(pair(0), pair(2), pair(4), pair(6)); return true;
            default: return false;
        }
    }
    const std::string name = LowerTagText(value);
    if (name == "red") color = Color::red();
    else if (name == "green") color = Color::green();
    else if (name == "blue") color = Color::blue();
    else if (name == "white") color = Color::white();
    else if (name == "black") color = Color::black();
    else if (name == "yellow") color = Color::FromBytes(255, 255, 0);
    else if (name == "orange") color = Color::FromBytes(255, 128, 0);
    else if (name == "purple") color = Color::FromBytes(160, 32, 240);
    else return false;
    return true;
}

void RichText::Parse(std::string_view text, bool richText, const TextStyle& base, std::vector<RichChar>& out) {
    out.clear();
    // Open tags are stacked so that a closing tag brings back the enclosing value; bold needs only
    // a depth.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    TextStyle style = base;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the '>' means this one is plain text, so in "a < b <b>" only the
            // last part is a tag.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                const bool closing = !tag.empty() && tag.front() == '/';
                if (closing) tag.remove_prefix(1);
                // Splitting at a space as well as '=' is what accepts "<color #RRGGBB>".
                const std::size_t split = tag.find_first_of("= ");
                const std::string name = LowerTagText(Trim(tag.substr(0, split)));
                const std::string_view value =
                    split == std::string_view::npos ? std::string_view{} : tag.substr(split + 1);
                bool known = true;
                if (name == "br" && !closing) {
                    out.push_back({U'\n', style});
                } else if (name == "b") {
                    // A stray closing tag is ignored; a negative depth would swallow the next <b>.
                    bold = closing ? (bold > 0 ? bold - 1 : 0) : bold + 1;
                } else if (name == "color") {
                    Color c;
                    if (closing) {
                        if (!colors.empty()) colors.pop_back();
                    } else if (ParseColor(value, c)) {
                        colors.push_back(c);
                    } else {
                        known = false;
                    }
                } else if (name == "size") {
                    float s = 0.0f;
                    if (closing) {
                        // Sizes nest: with a base of 20, two "+4" tags give 24, then 28, and one
                        // closing tag returns to 24.
                        if (!sizes.empty()) sizes.pop_back();
                    } else if (ParseSize(value, base.size, style.size, s)) {
                        sizes.push_back(s);
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                    for (std::string_view dropped : kDroppedTags) known = known || name == dropped;
                }
                if (known) {
                    // The label's alpha still fades tagged text: a tag's 0.5 under a label's 0.8
                    // gives 0.4.
                    style.color = colors.empty() ? base.color : colors.back().WithAlpha(colors.back().a * base.color.a);
                    style.size = sizes.empty() ? base.size : sizes.back();
                    style.bold = base.bold || bold > 0;
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag this emits just the '<', and its remaining characters follow on later
        // turns.
        const char32_t cp = NextCodepoint(text, i);
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == U'\r') continue;
        out.push_back({cp, style});
    }
}

}  // namespace Engine::Render
