/*
 * Declares the service that keeps the application's identifier and link settings and picks links
 * by language. InitializeService fills the two fields, and the getters only read them.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/application_metadata/ApplicationMetadataConfigNode.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::Metadata {

class ApplicationMetadataService : public CoreService, public virtual IApplicationMetadataService {
public:
    static constexpr std::string_view MobileViewUrlSuffix = "?layout=mobile";

    const std::string& StoreApplicationIdentifier() const override { return storeApplicationIdentifier_; }
    using IApplicationMetadataService::GetPrivacyPolicyUrl;
    using IApplicationMetadataService::GetTermsOfServiceUrl;
    // The using lines above keep the forms without an argument visible; these overrides would
    // otherwise hide them.
    std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const override;
    std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const override;

protected:
    // Reads the package identifier and node "core_applicationMetadata".
    void InitializeService() override;

private:
    using LinkField = std::string Configuration::LocalizedPrivacyPolicyUrls::*;
    // The localised entry of the culture's language, else the node's own link.
    std::string ChooseLink(const std::string& nodeLink, LinkField localizedLink, bool mobileView) const;

    // Starts as a default node and is replaced only by a node that was found, so the getters can
    // dereference it before start-up or without a configuration.
    std::shared_ptr<Configuration::ApplicationMetadataConfigNode> config_ =
        std::make_shared<Configuration::ApplicationMetadataConfigNode>();
    std::string storeApplicationIdentifier_;
};

}  // namespace Lumora::Metadata
