#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/configuration/FoldoutVisibilityPreference.h"

namespace Lumora::Utility {
class TypeInfo;
}

namespace Lumora::TesterGUI::Configuration {

// Which tool panels are created: the first entry naming a panel's simple
// class name (case-sensitive) decides, else its DefaultVisibility attribute
// (on the class, then its bases), else it is shown.
struct FoldoutVisibility {
    std::vector<FoldoutVisibilityPreference> foldoutStatus;

    bool ShouldDisplayFoldout(const Utility::TypeInfo& type) const;
    static bool GetDefaultEnabledStatus(const Utility::TypeInfo& type);

    ENGINE_FIELDS(FoldoutVisibility, foldoutStatus)
};

}  // namespace Lumora::TesterGUI::Configuration
