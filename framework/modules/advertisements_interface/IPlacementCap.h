#pragma once
#include <string>

namespace Lumora::Advertisements {

// A provider that limits how often a placement may show.
class IPlacementCap {
public:
    virtual ~IPlacementCap() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

}  // namespace Lumora::Advertisements
