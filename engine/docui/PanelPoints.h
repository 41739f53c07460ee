#pragma once
#include <optional>

#include "engine/math/Vector2.h"

namespace Engine::DocUi {

class VisualElement;

// Screen positions in the units of the panel an element is shown on.
class PanelPoints {
public:
    // A screen position measured in pixels from the screen's top left corner
    // (y down), in the panel units of the document that shows `element`.
    // None when the element is on no shown document's panel: only those know
    // their scale (a tool root of its own, a detached element).
    static std::optional<Vector2> ScreenToPanel(const VisualElement& element, Vector2 screenFromTopLeft);
};

}  // namespace Engine::DocUi
