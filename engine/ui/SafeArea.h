#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Engine {

// Fits its rectangle to the screen's safe area (anchors at the safe area's
// fractions of the screen, no offsets). Applied when enabled and whenever
// the screen or safe area changes, so code may move the anchors in between.
class SafeArea final : public Component {
public:
    SafeArea() = default;
    SafeArea(const SafeArea& other) : Component(other) {}

    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription screenChanged_;
};

}  // namespace Engine
