#pragma once

namespace Lumora::Advertisements {

// Carried by every selector; configured selector names resolve only among these.
class ISelectorMarker {
public:
    virtual ~ISelectorMarker() = default;
};

}  // namespace Lumora::Advertisements
