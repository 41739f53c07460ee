#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/application_metadata/LocalizedPrivacyPolicyUrls.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/IVersionedConfigNode.h"

namespace Lumora::Metadata::Configuration {

// Node "core_applicationMetadata": the application's links and store data.
class ApplicationMetadataConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr std::string_view ConfigKey = "core_applicationMetadata";
    // Deployment data: where ad-attribution reports go, and the retired
    // addresses that older configurations still carry.
    static constexpr std::string_view DefaultAdvertisingAttributionReportEndpoint =
        "https://attribution.restaurant-idle.example/ad-report";
    static constexpr std::array<std::string_view, 2> LegacyAdvertisingAttributionReportEndpoints = {
        "https://reports.restaurant-idle.example/v1/ad-attribution",
        "https://reports.restaurant-idle.example/v2/ad-attribution"};

    // For the configuration tools; not read at run time.
    std::int32_t companyIndex = 0;
    bool useCustomUrls = false;
    // The links when no localised entry applies.
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
    std::string advertisingAttributionReportEndpoint = std::string(DefaultAdvertisingAttributionReportEndpoint);
    // The application's identifier in the other platform's store.
    std::string appStoreId;

    std::string_view Key() const override { return ConfigKey; }
    // A retired report endpoint becomes the current one.
    bool UpgradeVersion() override;

    ENGINE_FIELDS(ApplicationMetadataConfigNode, companyIndex, useCustomUrls, termsOfServiceUrl, privacyPolicyUrl,
                  localizedUrls, advertisingAttributionReportEndpoint, appStoreId)
    LUMORA_FIELDS_BASE(ApplicationMetadataConfigNode, ConfigNode)
};

}  // namespace Lumora::Metadata::Configuration
