/*
 * Gives a class one callback per event type it chooses to handle.
 */
#pragma once

namespace Lumora::Advertisements {

template <class TEvent>
class IAdEventHandler {
public:
    virtual ~IAdEventHandler() = default;
    virtual void OnAdEvent(const TEvent& adEvent) = 0;
};

}  // namespace Lumora::Advertisements
