/*
 * Repairs waterfall settings in place once they have been read, so the selector works with numbers
 * it can run on. OnDeserialization checks the node's own retry wait, then hands each section that
 * is present to Sanitize. Sections are shared pointers, so whoever holds one sees the repaired
 * values too.
 */
#include "framework/garnisher/orvex_selector/OrvexSelectorConfigNode.h"

#include <string>

#include "framework/modules/foundation/Log.h"

namespace Lumora::Advertisements::Selectors {

void OrvexSelectorConfigNode::Sanitize(OrvexSelectorAdUnitConfig& config, std::string_view section) {
    const std::string where = "[OrvexSelectorConfigNode] " + std::string(section) + ": ";
    // Zero passes: -1 becomes 15000, while 0 stays 0.
    if (config.mediationTimeout < 0) {
        Log::Error(where + "mediationTimeout " + std::to_string(config.mediationTimeout) + " is negative, using " +
                   std::to_string(OrvexSelectorAdUnitConfig::DefaultMediationTimeout));
        config.mediationTimeout = OrvexSelectorAdUnitConfig::DefaultMediationTimeout;
    }
    // A count of 0 becomes 3; 1 is the lowest value kept.
    if (config.retryCount < 1) {
        Log::Error(where + "retryCount " + std::to_string(config.retryCount) + " is below 1, using " +
                   std::to_string(OrvexSelectorAdUnitConfig::DefaultRetryCount));
        config.retryCount = OrvexSelectorAdUnitConfig::DefaultRetryCount;
    }
}

void OrvexSelectorConfigNode::OnDeserialization() {
    if (waitBeforeRetry < 0) {
        Log::Error("[OrvexSelectorConfigNode] waitBeforeRetry " + std::to_string(waitBeforeRetry) + " is negative, using " +
                   std::to_string(DefaultWaitBeforeRetry));
        waitBeforeRetry = DefaultWaitBeforeRetry;
    }
    // A format without a section is a null pointer here; it is skipped, not created.
    if (interstitialConfiguration) Sanitize(*interstitialConfiguration, "interstitialConfiguration");
    if (rewardedVideoConfiguration) Sanitize(*rewardedVideoConfiguration, "rewardedVideoConfiguration");
    if (bannerConfiguration) Sanitize(*bannerConfiguration, "bannerConfiguration");
}

}  // namespace Lumora::Advertisements::Selectors
