/*
 * Configuration node under the key "diagnostics" that holds whether framework exceptions are
 * thrown, on by default.
 */
#pragma once
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Config {

class DiagnosticsConfig : public ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "diagnostics";
    static constexpr std::string_view DefaultNodeFileName = "Diagnostics Config Node";

    bool throwExceptions = true;

    std::string_view Key() const override { return ConfigKey; }

    // A field walk visits throwExceptions first, then whatever ConfigNode contributes.
    ENGINE_FIELDS(DiagnosticsConfig, throwExceptions)
    LUMORA_FIELDS_BASE(DiagnosticsConfig, ConfigNode)
};

}  // namespace Lumora::Config
