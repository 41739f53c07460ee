#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Platform {

// The desktop SDK's ad canvas: a tap on it (the close button aside) is a
// click. The SDK sets what a tap does and clears it when it goes.
class MaxSdkAdView final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(const Engine::PointerEventData&) override {
        if (onTap) onTap();
    }

    std::function<void()> onTap;
};

}  // namespace Platform
