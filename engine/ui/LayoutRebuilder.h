#pragma once

namespace Engine {

class RectTransform;

// Lays out at once instead of at the end of the frame.
class LayoutRebuilder {
public:
    // Rebuilds every layout group on the element and below it, innermost first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
