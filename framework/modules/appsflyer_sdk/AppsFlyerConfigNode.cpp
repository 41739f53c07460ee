/*
 * Checks the invite link settings before handing over to the base node's own check.
 */
#include "framework/modules/appsflyer_sdk/AppsFlyerConfigNode.h"

#include "framework/modules/foundation/Log.h"

namespace Lumora::Attribution::AppsFlyer {

bool AppsFlyerConfigNode::IsValid() const {
    // With invites off the link id is ignored, whatever it holds.
    if (userInviteAttribution) {
        if (oneLinkId.empty()) {
            Log::WarningFormat("{0} :: {1} :: one link ID is empty.", "AppsFlyerConfigNode", "IsValid");
            return false;
        }
        // The length alone is checked: "AbC1" passes, "AbC" gives the warning and false.
        if (oneLinkId.size() != 4) {
            Log::WarningFormat(
                "{0} :: {1} :: one link ID didn't contain the correct format, and should have 4 characters.",
                "AppsFlyerConfigNode", "IsValid");
            return false;
        }
    }
    return ConfigNode::IsValid();
}

}  // namespace Lumora::Attribution::AppsFlyer
