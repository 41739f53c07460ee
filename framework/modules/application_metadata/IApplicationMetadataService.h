#pragma once
#include <string>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Metadata {

// Who the application is: its store identifier and its legal links,
// localised by the captured culture.
class IApplicationMetadataService : public virtual ICoreService {
public:
    // The package identifier, read when the service started.
    virtual const std::string& StoreApplicationIdentifier() const = 0;
    std::string GetPrivacyPolicyUrl() const { return GetPrivacyPolicyUrl(false); }
    // The mobile view appends "?layout=mobile".
    virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const = 0;
    std::string GetTermsOfServiceUrl() const { return GetTermsOfServiceUrl(false); }
    virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const = 0;
};

}  // namespace Lumora::Metadata
