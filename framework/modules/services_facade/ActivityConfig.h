/*
 * Defines two independent configuration nodes, each with its own key and a single setting that has
 * a default; the activity service reads the first.
 */
#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Config {

class ActivityConfig : public ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "activityConfig";
    static constexpr std::string_view DefaultNodeFileName = "Activity Config Node";

    // The identifier of the state the activity mode sits in.
    std::string activityStateKey = "activity";

    // ActivityService asks the configuration for this same key, and uses a default-built node when
    // there is no configuration.
    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(ActivityConfig, activityStateKey)
    LUMORA_FIELDS_BASE(ActivityConfig, ConfigNode)
};

class InputConfig : public ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "inputConfig";
    static constexpr std::string_view DefaultNodeFileName = "Input Config Node";

    bool createEventSystem = true;

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(InputConfig, createEventSystem)
    LUMORA_FIELDS_BASE(InputConfig, ConfigNode)
};

}  // namespace Lumora::Config
