/*
 * Holds the settings of the consent platform, with defaults that apply to whatever the
 * configuration leaves out.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/extras/usercentrics/UsercentricsLoggerLevel.h"
#include "framework/extras/usercentrics/UsercentricsPopupLayout.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Privacy::Usercentrics {

// Node "usercentrics": how the consent platform's layers are shown.
class UsercentricsConfigNode : public Config::ConfigNode {
public:
    // Also registered as the ConfigKey attribute of this type in RegisterUsercentricsTypes.
    static constexpr std::string_view ConfigKey = "usercentrics";

    std::string settingsId;
    std::string ruleSetId;
    UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
    bool shouldPauseEngine = true;
    UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None;
    bool forcePopupDisplay = false;

    std::string_view Key() const override { return ConfigKey; }

    // Lists the fields by name for the field macros, so a setting added above must be added here
    // too, or it is not part of the node's described fields.
    ENGINE_FIELDS(UsercentricsConfigNode, settingsId, ruleSetId, popupLayout, shouldPauseEngine, loggerLevel,
                  forcePopupDisplay)
    LUMORA_FIELDS_BASE(UsercentricsConfigNode, ConfigNode)
};

}  // namespace Lumora::Privacy::Usercentrics
