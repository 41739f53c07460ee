#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class RenderMode : std::uint8_t {
    ScreenSpaceOverlay,  // drawn over everything, in screen pixels
    WorldSpace,          // an ordinary object in the world, seen through the camera
};

// The root of a tree of interface elements. An overlay canvas covers the
// screen: its rectangle is the screen size divided by the scale factor and
// its Transform maps canvas units to screen pixels. Higher sorting orders
// draw (and take taps) above lower ones. A nested canvas sorts with its
// parent unless it overrides the sorting.
class Canvas final : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Canvas units per screen pixel divisor (> 0; other values throw std::invalid_argument).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value);

    // No canvas above it.
    bool isRootCanvas() const;
    // The canvas whose sorting order this one uses.
    const Canvas& sortingCanvas() const;

    // Places an overlay root canvas over a screen of this size in pixels.
    void FitScreen(Vector2 screenSize);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
