#include "framework/modules/advertisements_interface/AdTypeNames.h"

#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

namespace {

std::string LastSegmentOfTypeName(std::string name) {
    if (auto tick = name.find('`'); tick != std::string::npos) name.erase(tick);
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    for (const char* separator : {"::", "."}) {
        if (auto at = name.rfind(separator); at != std::string::npos) name.erase(0, at + std::string(separator).size());
    }
    return name;
}

}  // namespace

std::string AdTypeNames::SimpleName(const Utility::TypeInfo& type) {
    const Utility::TypeInfo& named = type.genericDefinition != nullptr ? *type.genericDefinition : type;
    return LastSegmentOfTypeName(named.fullName);
}

const Utility::TypeInfo* AdTypeNames::Registered(const std::type_info& type) {
    const Utility::ReflectionUtility* types = Core::Types();
    return types != nullptr ? types->TypeOf(std::type_index(type)) : nullptr;
}

std::string AdTypeNames::ClassName(const std::type_info& type) {
    if (const Utility::TypeInfo* registered = Registered(type)) return SimpleName(*registered);
    return LastSegmentOfTypeName(Utility::ReflectionUtility::DisplayName(type, Core::Types()));
}

std::string AdTypeNames::TypeLabel(const Utility::TypeInfo& type) {
    std::string label = SimpleName(type);
    if (!type.genericArguments.empty()) {
        label += "<";
        for (std::size_t i = 0; i < type.genericArguments.size(); ++i) {
            if (i > 0) label += ", ";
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
