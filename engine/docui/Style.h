#pragma once
#include <optional>

#include "engine/docui/Length.h"
#include "engine/math/Color.h"

namespace Engine::DocUi {

enum class FlexDirection { Column, Row };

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
};

}  // namespace Engine::DocUi
