#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Clips the children of its object to the object's rectangle, for drawing
// and for taps. The object's own graphic shows unless told otherwise.
class Mask final : public Component {
public:
    Mask() = default;
    Mask(const Mask&) = default;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Engine
