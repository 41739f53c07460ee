#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas. Only graphics with `raycastTarget` take taps.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The nearest canvas above (or on) the object, or null.
    Canvas* canvas() const;
    // The object's RectTransform, or null when it has none.
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace Engine
