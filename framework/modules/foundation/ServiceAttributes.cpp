/*
 * Reads service settings back from the text values of attributes on registered types, and builds
 * the text of the list form. List and ReadList are a pair: names come back in the order they were
 * joined, provided no name is empty or holds a ';' itself.
 */
#include "framework/modules/foundation/ServiceAttributes.h"

namespace Lumora {

std::optional<ServiceTypeKeyAttribute> ServiceTypeKeyAttribute::Read(const Utility::TypeInfo& type) {
    const std::string* value = type.Attribute(Name);
    if (value == nullptr) return std::nullopt;
    ServiceTypeKeyAttribute attribute;
    const std::size_t split = value->find(';');
    // Without a ';' the whole value is the key and DefaultType stays empty. Only the first ';'
    // splits.
    attribute.TypeKey = value->substr(0, split);
    if (split != std::string::npos) attribute.DefaultType = value->substr(split + 1);
    return attribute;
}

bool ServiceInitializationConfigurationAttribute::FailCoreInitializationOnServiceInitializationFail(
    const Utility::TypeInfo& type) {
    const std::string* value = type.Attribute(Name);
    // The match is exact: "True" counts as false, and so does a missing attribute.
    return value != nullptr && *value == "true";
}

std::string ServiceAttributes::List(const std::vector<std::string>& typeNames) {
    std::string text;
    for (std::size_t i = 0; i < typeNames.size(); ++i) {
        if (i > 0) text += ';';
        text += typeNames[i];
    }
    return text;
}

std::optional<std::vector<std::string>> ServiceAttributes::ReadList(const Utility::TypeInfo& type, std::string_view name) {
    const std::string* value = type.Attribute(name);
    if (value == nullptr) return std::nullopt;
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < value->size()) {
        std::size_t end = value->find(';', start);
        if (end == std::string::npos) end = value->size();
        // Empty entries are skipped, so "A;;B;" gives A and B.
        if (end > start) names.push_back(value->substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::optional<std::vector<std::string>> ServiceAttributes::RequiredServices(const Utility::TypeInfo& type) {
    // Presence decides, not content: a newer attribute with an empty list still hides the older
    // one.
    if (auto list = ReadList(type, RequiredServicesAttribute::Name)) return list;
    return ReadList(type, RequiredModulesAttribute::Name);
}

std::optional<std::vector<std::string>> ServiceAttributes::InitializeAfterServices(const Utility::TypeInfo& type) {
    if (auto list = ReadList(type, InitializeAfterServicesAttribute::Name)) return list;
    return ReadList(type, InitializeAfterModulesAttribute::Name);
}

}  // namespace Lumora
