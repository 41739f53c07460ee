/*
 * Lets a provider offer Hide without widening the common provider interface.
 */
#pragma once

namespace Lumora::Advertisements {

class IHideableAdProvider {
public:
    virtual ~IHideableAdProvider() = default;
    virtual void Hide() = 0;
};

}  // namespace Lumora::Advertisements
