/*
 * Lets a provider offer Destroy separately from the common provider interface.
 */
#pragma once

namespace Lumora::Advertisements {

class IDestroyableAdProvider {
public:
    virtual ~IDestroyableAdProvider() = default;
    virtual void Destroy() = 0;
};

}  // namespace Lumora::Advertisements
