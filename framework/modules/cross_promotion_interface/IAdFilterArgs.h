#pragma once
#include <string>

namespace Lumora::CrossPromo {

// What the installed-app filter is asked about: the promoted app's identifiers.
class IAdFilterArgs {
public:
    virtual ~IAdFilterArgs() = default;
    virtual std::string BundleId() const = 0;
    virtual std::string NumericId() const = 0;
};

}  // namespace Lumora::CrossPromo
