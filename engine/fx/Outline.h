#pragma once
// An outline drawn around a model (the highlighted customers): on while the
// component is enabled, with its colour and width. State only.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Outline final : public Component {
public:
    Outline() = default;
    Outline(const Outline& other) = default;

    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    float width() const { return width_; }
    void SetWidth(float value) { width_ = value; }

private:
    Color color_ = Color::yellow();
    float width_ = 2.0f;
};

}  // namespace Engine
