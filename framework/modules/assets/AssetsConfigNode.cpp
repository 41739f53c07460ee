/*
 * Looks up configured resources and turns the retention setting into a duration.
 */
#include "framework/modules/assets/AssetsConfigNode.h"

#include <stdexcept>
#include <string>

namespace Lumora::Assets::Config {

AssetsConfigNode::TimeSpan AssetsConfigNode::TemporaryResourcesRetentionTimeSpan() const {
    // Seven days become 168 hours. The result is kept, so changing temporaryResourcesRetention
    // after the first call has no effect.
    if (retentionTimeSpan_ == TimeSpan::min())
        retentionTimeSpan_ = std::chrono::duration_cast<TimeSpan>(std::chrono::hours(24) * temporaryResourcesRetention);
    return retentionTimeSpan_;
}

// With duplicate identifiers the first resource wins.
AssetsResource& AssetsConfigNode::FindResource(std::string_view identifier) {
    for (auto& resource : resources)
        if (resource.identifier == identifier) return resource;
    throw std::invalid_argument("Could not find resource named \"" + std::string(identifier) + "\" in Assets config.");
}

}  // namespace Lumora::Assets::Config
