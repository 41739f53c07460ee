#pragma once

namespace Lumora::CrossPromo {

// A controller whose ads cover the screen.
class IFullscreenAdController {
public:
    virtual ~IFullscreenAdController() = default;
    virtual bool IsCurrentlyDisplayingFullscreenAd() const = 0;
};

}  // namespace Lumora::CrossPromo
