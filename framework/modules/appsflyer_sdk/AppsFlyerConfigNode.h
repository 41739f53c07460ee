#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Attribution::AppsFlyer {

// Node "appsFlyer". The developer key is a build secret: never logged.
class AppsFlyerConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "appsFlyer";

    std::string devKey;
    bool startAutomatically = true;
    bool startRequiresCustomUserId = false;
    bool userInviteAttribution = false;
    // The invite link template id: exactly four characters.
    std::string oneLinkId;
    bool debugMode = false;

    std::string_view Key() const override { return ConfigKey; }
    // Warns about a missing or malformed invite link id when invites are on.
    bool IsValid() const override;

    ENGINE_FIELDS(AppsFlyerConfigNode, devKey, startAutomatically, startRequiresCustomUserId, userInviteAttribution,
                  oneLinkId, debugMode)
    LUMORA_FIELDS_BASE(AppsFlyerConfigNode, ConfigNode)
};

}  // namespace Lumora::Attribution::AppsFlyer
