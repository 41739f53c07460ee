/*
 * Turns C++ types and registry records into the class names the ad layer prints. A look-up asks
 * the set-up's registry first and falls back to a display name for types it does not know. Short
 * names from both sources go through the same trimming, while FullName leaves its name whole.
 */
#include "framework/modules/advertisements_interface/AdTypeNames.h"

#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

#include <typeindex>
#include <unordered_map>

namespace Lumora::Advertisements {

namespace {

// The name without its arity, generic arguments and namespaces, as a part of `name`.
std::string_view LastSegmentOfTypeName(std::string_view name) {
    // Arity and arguments are cut before the namespaces, because the arguments may hold separators
    // themselves: "A::B<C::D>" gives "B", where searching from the end first would give "D>".
    if (auto tick = name.find('`'); tick != std::string_view::npos) name = name.substr(0, tick);
    if (auto angle = name.find('<'); angle != std::string_view::npos) name = name.substr(0, angle);
    for (std::string_view separator : {std::string_view("::"), std::string_view(".")}) {
        if (auto at = name.rfind(separator); at != std::string_view::npos) name.remove_prefix(at + separator.size());
    }
    return name;
}

// One table per set-up, shared by all callers; the mutex guards the map.
struct KeptAdClassNames {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::shared_ptr<const std::string>> names;
};

}  // namespace

// Returns shared ownership, so a caller's name stays valid even after the table is gone.
std::shared_ptr<const std::string> AdTypeNames::KeptClassName(const std::type_info& type) {
    // Before the set-up the registry is not there to name it: nothing is kept.
    if (Core::Types() == nullptr) return std::make_shared<const std::string>(ClassName(type));
    KeptAdClassNames& kept = Core::SetUpShared<KeptAdClassNames>();
    // Held while the name is worked out as well, so two threads asking for the same type end up
    // sharing one string.
    const std::lock_guard lock(kept.mutex);
    // The first request for a type creates a null entry, which the next line fills.
    std::shared_ptr<const std::string>& name = kept.names[std::type_index(type)];
    if (!name) name = std::make_shared<const std::string>(ClassName(type));
    return name;
}

std::string AdTypeNames::SimpleName(const Utility::TypeInfo& type) {
    const Utility::TypeInfo& named = type.genericDefinition != nullptr ? *type.genericDefinition : type;
    return std::string(LastSegmentOfTypeName(named.fullName));
}

// Null both before the set-up and for a type the registry does not know, so callers need only one
// check.
const Utility::TypeInfo* AdTypeNames::Registered(const std::type_info& type) {
    const Utility::ReflectionUtility* types = Core::Types();
    return types != nullptr ? types->TypeOf(std::type_index(type)) : nullptr;
}

std::string AdTypeNames::ClassName(const std::type_info& type) {
    if (const Utility::TypeInfo* registered = Registered(type)) return SimpleName(*registered);
    // The string is copied within the same statement, so the view does not outlive the display
    // name it points into.
    return std::string(LastSegmentOfTypeName(Utility::ReflectionUtility::DisplayName(type, Core::Types())));
}

std::string AdTypeNames::TypeLabel(const Utility::TypeInfo& type) {
    std::string label = SimpleName(type);
    if (!type.genericArguments.empty()) {
        label += "<";
        for (std::size_t i = 0; i < type.genericArguments.size(); ++i) {
            if (i > 0) label += ", ";
            // A null argument leaves its place empty but keeps the comma, as in "Name<First, >".
            label += type.genericArguments[i] != nullptr ? SimpleName(*type.genericArguments[i]) : std::string();
        }
        label += ">";
    }
    return label;
}

std::string AdTypeNames::FullName(const std::type_info& type) {
    if (const Utility::TypeInfo* registered = Registered(type)) return registered->fullName;
    return Utility::ReflectionUtility::DisplayName(type, Core::Types());
}

}  // namespace Lumora::Advertisements
