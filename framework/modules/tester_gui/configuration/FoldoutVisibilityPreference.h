#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::TesterGUI::Configuration {

// Whether the tool panel of a simple class name is created.
struct FoldoutVisibilityPreference {
    std::string foldoutType;  // carried, not read
    std::string foldoutName;
    bool enabled = true;
    bool enabledByDefault = true;  // carried, not read

    ENGINE_FIELDS(FoldoutVisibilityPreference, foldoutType, foldoutName, enabled, enabledByDefault)
};

}  // namespace Lumora::TesterGUI::Configuration
