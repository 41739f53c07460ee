#pragma once
#include <memory>
#include <optional>

#include "engine/docui/Length.h"
#include "engine/math/Color.h"

namespace Engine {
class Texture;
}

namespace Engine::DocUi {

enum class FlexDirection { Column, Row };
enum class Position { Relative, Absolute };
enum class Display { Flex, None };
enum class Visibility { Visible, Hidden };
enum class Overflow { Visible, Hidden };

// One element's style. Inline, a property left at its default is unset, so a
// style class of the document's class table may give it; a set one wins.
struct Style {
    float opacity = 1.0f;
    Color backgroundColor = Color::clear();
    std::optional<Length> marginLeft;
    std::optional<Length> marginRight;
    std::optional<Length> marginTop;
    std::optional<Length> marginBottom;
    std::optional<Length> paddingLeft;
    std::optional<Length> paddingRight;
    std::optional<Length> paddingTop;
    std::optional<Length> paddingBottom;
    std::optional<float> borderLeftWidth;
    std::optional<float> borderRightWidth;
    std::optional<float> borderTopWidth;
    std::optional<float> borderBottomWidth;
    std::optional<Color> borderLeftColor;
    std::optional<Color> borderRightColor;
    std::optional<Color> borderTopColor;
    std::optional<Color> borderBottomColor;
    std::optional<Length> width;
    std::optional<Length> height;
    // Offsets of an absolutely positioned element from its parent's padding box.
    std::optional<Length> left;
    std::optional<Length> right;
    std::optional<Length> top;
    std::optional<Length> bottom;
    Position position = Position::Relative;
    float flexGrow = 0.0f;
    FlexDirection flexDirection = FlexDirection::Column;
    Display display = Display::Flex;
    Visibility visibility = Visibility::Visible;
    Overflow overflow = Overflow::Visible;
    // Uniform scale about the element's centre, its children with it.
    float scale = 1.0f;
    std::optional<float> fontSize;
    // A label's text colour (inherited by what lies inside).
    std::optional<Color> color;
    std::optional<Length> borderTopLeftRadius;
    std::optional<Length> borderTopRightRadius;
    std::optional<Length> borderBottomLeftRadius;
    std::optional<Length> borderBottomRightRadius;
    // How much of an overflow along the parent's main axis the element gives up (0: none).
    float flexShrink = 0.0f;
    // A picture stretched over the element's box, above its background colour.
    std::shared_ptr<Texture> backgroundImage;

    void SetMargins(Length all) { marginLeft = marginRight = marginTop = marginBottom = all; }
    void SetPaddings(Length all) { paddingLeft = paddingRight = paddingTop = paddingBottom = all; }
    void SetBorderWidths(float all) { borderLeftWidth = borderRightWidth = borderTopWidth = borderBottomWidth = all; }
    void SetBorderColors(Color all) { borderLeftColor = borderRightColor = borderTopColor = borderBottomColor = all; }

    // Fills the properties this style leaves unset from `rule`.
    void FillUnsetFrom(const Style& rule);
};

}  // namespace Engine::DocUi
