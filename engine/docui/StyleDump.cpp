/*
 * Turns inline styles into one-line text, alone or attached to a tree dump. Of goes through the
 * properties in a fixed order and appends to one string: optional ones when they hold a value,
 * plain ones when they differ from a default-constructed Style. Tree hands Of to TreeDump as the
 * suffix callback, so the style text lands at the end of an element's line.
 */
#include "engine/docui/StyleDump.h"

#include "engine/docui/TreeDump.h"
#include "engine/media/Texture.h"
#include "engine/text/NumberFormat.h"

namespace Engine::DocUi {

namespace {

// Any unit other than Percent is written as px.
std::string StyleDumpLength(const Length& length) {
    return TextFormat::RoundTrip(length.value) + (length.unit == LengthUnit::Percent ? "%" : "px");
}

std::string StyleDumpColor(const Color& c) {
    return "rgba(" + TextFormat::RoundTrip(c.r) + "," + TextFormat::RoundTrip(c.g) + "," + TextFormat::RoundTrip(c.b) +
           "," + TextFormat::RoundTrip(c.a) + ")";
}

// The blank goes before an entry, not after it, so the text has none at either end: "width:4px"
// grows to "width:4px height:25%". The overloads below format their value and end up here.
void StyleDumpPut(std::string& out, const char* name, const std::string& value) {
    if (!out.empty()) out += ' ';
    out += name;
    out += ':';
    out += value;
}

// An empty optional adds nothing, while a set zero is printed, so an explicit zero length can be
// told from an unset one.
void StyleDumpPut(std::string& out, const char* name, const std::optional<Length>& value) {
    if (value) StyleDumpPut(out, name, StyleDumpLength(*value));
}

void StyleDumpPut(std::string& out, const char* name, const std::optional<float>& value) {
    if (value) StyleDumpPut(out, name, TextFormat::RoundTrip(*value));
}

void StyleDumpPut(std::string& out, const char* name, const std::optional<Color>& value) {
    if (value) StyleDumpPut(out, name, StyleDumpColor(*value));
}

}  // namespace

std::string StyleDump::Of(const Style& s) {
    const Style defaults;
    std::string out;
    if (s.opacity != defaults.opacity) StyleDumpPut(out, "opacity", TextFormat::RoundTrip(s.opacity));
    if (s.backgroundColor != defaults.backgroundColor) StyleDumpPut(out, "backgroundColor", StyleDumpColor(s.backgroundColor));
    StyleDumpPut(out, "color", s.color);
    StyleDumpPut(out, "fontSize", s.fontSize);
    StyleDumpPut(out, "width", s.width);
    StyleDumpPut(out, "height", s.height);
    // Column is the default and Row the one other value, so the text can be fixed; a third
    // direction would need its own text here.
    if (s.flexDirection != defaults.flexDirection) StyleDumpPut(out, "flexDirection", "row");
    StyleDumpPut(out, "marginTop", s.marginTop);
    StyleDumpPut(out, "marginRight", s.marginRight);
    StyleDumpPut(out, "marginBottom", s.marginBottom);
    StyleDumpPut(out, "marginLeft", s.marginLeft);
    StyleDumpPut(out, "paddingTop", s.paddingTop);
    StyleDumpPut(out, "paddingRight", s.paddingRight);
    StyleDumpPut(out, "paddingBottom", s.paddingBottom);
    StyleDumpPut(out, "paddingLeft", s.paddingLeft);
    StyleDumpPut(out, "borderTopWidth", s.borderTopWidth);
    StyleDumpPut(out, "borderRightWidth", s.borderRightWidth);
    StyleDumpPut(out, "borderBottomWidth", s.borderBottomWidth);
    StyleDumpPut(out, "borderLeftWidth", s.borderLeftWidth);
    StyleDumpPut(out, "borderTopColor", s.borderTopColor);
    StyleDumpPut(out, "borderRightColor", s.borderRightColor);
    StyleDumpPut(out, "borderBottomColor", s.borderBottomColor);
    StyleDumpPut(out, "borderLeftColor", s.borderLeftColor);
    StyleDumpPut(out, "borderTopLeftRadius", s.borderTopLeftRadius);
    StyleDumpPut(out, "borderTopRightRadius", s.borderTopRightRadius);
    StyleDumpPut(out, "borderBottomLeftRadius", s.borderBottomLeftRadius);
    StyleDumpPut(out, "borderBottomRightRadius", s.borderBottomRightRadius);
    // Fixed text for the same reason: Hidden is the one value besides the default.
    if (s.overflow != defaults.overflow) StyleDumpPut(out, "overflow", "hidden");
    if (s.flexShrink != defaults.flexShrink) StyleDumpPut(out, "flexShrink", TextFormat::RoundTrip(s.flexShrink));
    // The picture is represented by its size, so a 64 by 32 texture gives "backgroundImage:64x32"
    // and two pictures of equal size read alike.
    if (s.backgroundImage)
        StyleDumpPut(out, "backgroundImage",
                     std::to_string(s.backgroundImage->Width()) + "x" + std::to_string(s.backgroundImage->Height()));
    return out;
}

// Reads the inline style, not the resolved one, so values given by style classes don't show. An
// element without style text gets an empty suffix instead of empty braces.
std::string StyleDump::Tree(const VisualElement& element) {
    return TreeDump::Of(element, [](const VisualElement& e) {
        const std::string style = Of(e.style);
        return style.empty() ? std::string() : " {" + style + "}";
    });
}

}  // namespace Engine::DocUi
