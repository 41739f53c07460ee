/*
 * Swaps a retired attribution report address for the current default.
 */
#include "framework/modules/application_metadata/ApplicationMetadataConfigNode.h"

#include <algorithm>

namespace Lumora::Metadata::Configuration {

bool ApplicationMetadataConfigNode::UpgradeVersion() {
    const auto& legacy = LegacyAdvertisingAttributionReportEndpoints;
    // Only an exact match is replaced; a custom or already current address stays, and false means
    // nothing changed.
    if (std::find(legacy.begin(), legacy.end(), advertisingAttributionReportEndpoint) == legacy.end()) return false;
    advertisingAttributionReportEndpoint = std::string(DefaultAdvertisingAttributionReportEndpoint);
    return true;
}

}  // namespace Lumora::Metadata::Configuration
