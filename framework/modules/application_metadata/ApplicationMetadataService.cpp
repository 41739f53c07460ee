/*
 * Reads the application's identifier and link settings once at start, then answers link requests
 * from that data. Both getters hand ChooseLink the node's own link and a pointer to the matching
 * member of a localised entry, so one search serves both kinds of link. The language is asked for
 * on each call that has localised entries, so a culture set later changes the next answer.
 */
#include "framework/modules/application_metadata/ApplicationMetadataService.h"

#include "engine/core/World.h"
#include "engine/text/StringUtil.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/ApplicationInfo.h"

namespace Lumora::Metadata {

void ApplicationMetadataService::InitializeService() {
    if (Engine::World* world = Core::World()) {
        storeApplicationIdentifier_ = world->GetSystem<Platform::ApplicationInfo>().identifier();
    } else {
        // Start-up goes on with the identifier left empty, and the links are still read.
        Log::Warning("ApplicationMetadataService has no world to ask for the application's identifier.");
    }
    if (auto config = Core::Config()) {
        if (auto node = config->GetConfigNode<Configuration::ApplicationMetadataConfigNode>(
                Configuration::ApplicationMetadataConfigNode::ConfigKey))
            config_ = std::move(node);
    }
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const {
    return ChooseLink(config_->privacyPolicyUrl, &Configuration::LocalizedPrivacyPolicyUrls::privacyPolicyUrl,
                      shouldGetMobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const {
    return ChooseLink(config_->termsOfServiceUrl, &Configuration::LocalizedPrivacyPolicyUrls::termsOfServiceUrl,
                      shouldGetMobileView);
}

std::string ApplicationMetadataService::ChooseLink(const std::string& nodeLink, LinkField localizedLink,
                                                   bool mobileView) const {
    std::string link = nodeLink;
    if (!config_->localizedUrls.empty()) {
        const std::string language = SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName();
        // The first entry for the language wins: for the language "en", an entry coded "EN"
        // matches and later ones are not looked at.
        for (const auto& entry : config_->localizedUrls) {
            if (Engine::TextFormat::EqualsIgnoreCase(entry.isoLanguageCode, language)) {
                link = entry.*localizedLink;  // even when empty: the entry decides
                break;
            }
        }
    }
    if (mobileView) link += MobileViewUrlSuffix;
    return link;
}

}  // namespace Lumora::Metadata
