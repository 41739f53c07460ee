#pragma once

namespace Lumora::Advertisements {

// An event the ad service broadcasts to its controllers.
class IAdEvent {
public:
    virtual ~IAdEvent() = default;
};

}  // namespace Lumora::Advertisements
