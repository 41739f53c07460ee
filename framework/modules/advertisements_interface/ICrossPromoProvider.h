#pragma once
#include <string>

namespace Lumora::Advertisements {

// Marks the publisher's own cross-promotion providers: selectors tell them
// from mediation providers by this alone.
class ICrossPromoProvider {
public:
    virtual ~ICrossPromoProvider() = default;
    // A tracking parameter for the provider's next ad.
    virtual void AddTrackingParameter(const std::string& key, const std::string& value) = 0;
};

}  // namespace Lumora::Advertisements
