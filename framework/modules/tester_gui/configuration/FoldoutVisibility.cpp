/*
 * Decides whether a tool panel is created, asking the configured entries first and the registered
 * attributes second.
 */
#include "framework/modules/tester_gui/configuration/FoldoutVisibility.h"

#include "framework/modules/foundation/TypeInfo.h"
#include "framework/modules/tester_gui/TesterGUITypeNames.h"
#include "framework/modules/tester_gui_interface/DefaultVisibilityAttribute.h"

namespace Lumora::TesterGUI::Configuration {

bool FoldoutVisibility::ShouldDisplayFoldout(const Utility::TypeInfo& type) const {
    const std::string simple = TesterGUITypeNames::SimpleName(type.fullName);
    // For Lumora.TesterGUI.TimeFoldout the name compared is TimeFoldout, so an entry holding the
    // full name never matches.
    for (const auto& entry : foldoutStatus)
        if (entry.foldoutName == simple) return entry.enabled;
    return GetDefaultEnabledStatus(type);
}

bool FoldoutVisibility::GetDefaultEnabledStatus(const Utility::TypeInfo& type) {
    // The class's own attribute first, then its bases' (breadth first).
    std::vector<const Utility::TypeInfo*> pending{&type};
    // The list grows during the walk, so it is indexed: push_back may move the storage and
    // invalidate iterators.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // The nearest attribute ends the search whatever its value, so a class can override its
        // base.
        if (const std::string* value = pending[i]->Attribute(DefaultVisibilityAttribute::Name))
            return *value != "false";
        for (const auto& base : pending[i]->bases)
            if (base.type != nullptr) pending.push_back(base.type);
    }
    return true;
}

}  // namespace Lumora::TesterGUI::Configuration
