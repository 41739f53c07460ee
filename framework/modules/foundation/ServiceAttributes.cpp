#include "framework/modules/foundation/ServiceAttributes.h"

namespace Lumora {

std::string ServiceAttributes::Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) out += ';';
        out += name;
    }
    return out;
}

std::vector<std::string> ServiceAttributes::Split(std::string_view value) {
    std::vector<std::string> out;
    while (!value.empty()) {
        auto end = value.find(';');
        auto part = value.substr(0, end);
        if (!part.empty()) out.emplace_back(part);
        if (end == std::string_view::npos) break;
        value.remove_prefix(end + 1);
    }
    return out;
}

std::string ServiceAttributes::MakeTypeKey(std::string_view typeKey, std::string_view defaultType) {
    return std::string(typeKey) + ";" + std::string(defaultType);
}

std::optional<ServiceAttributes::TypeKey> ServiceAttributes::GetTypeKey(const Utility::TypeInfo& type) {
    const std::string* value = type.Attribute(ServiceTypeKey);
    if (value == nullptr) return std::nullopt;
    auto split = value->find(';');
    if (split == std::string::npos) return TypeKey{*value, {}};
    return TypeKey{value->substr(0, split), value->substr(split + 1)};
}

std::optional<std::vector<std::string>> ServiceAttributes::GetList(const Utility::TypeInfo& type, std::string_view name,
                                                                   std::string_view olderName) {
    if (const std::string* value = type.Attribute(name)) return Split(*value);
    if (const std::string* value = type.Attribute(olderName)) return Split(*value);
    return std::nullopt;
}

}  // namespace Lumora
