#pragma once
#include <optional>

#include "engine/docui/Length.h"
#include "engine/math/Color.h"

namespace Engine::DocUi {

enum class FlexDirection { Column, Row };
enum class Overflow { Visible, Hidden };

// The inline style of one element; an unset length or size is the element's own.
struct Style {
    float opacity = 1.0f;
    Color backgroundColor = Color::clear();
    std::optional<Length> marginLeft;
    std::optional<Length> marginRight;
    std::optional<Length> marginTop;
    std::optional<Length> paddingBottom;
    std::optional<Length> width;
    std::optional<Length> height;
    std::optional<float> fontSize;
    FlexDirection flexDirection = FlexDirection::Column;
    // The other sides, borders per side and corner, clipping and a label's text colour.
    std::optional<Length> marginBottom;
    std::optional<Length> paddingTop;
    std::optional<Length> paddingRight;
    std::optional<Length> paddingLeft;
    std::optional<float> borderTopWidth;
    std::optional<float> borderRightWidth;
    std::optional<float> borderBottomWidth;
    std::optional<float> borderLeftWidth;
    std::optional<Color> borderTopColor;
    std::optional<Color> borderRightColor;
    std::optional<Color> borderBottomColor;
    std::optional<Color> borderLeftColor;
    std::optional<Length> borderTopLeftRadius;
    std::optional<Length> borderTopRightRadius;
    std::optional<Length> borderBottomLeftRadius;
    std::optional<Length> borderBottomRightRadius;
    Overflow overflow = Overflow::Visible;
    std::optional<Color> color;
};

}  // namespace Engine::DocUi
