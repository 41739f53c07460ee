#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora {

// The service attributes as the type registry holds them: a name and a text
// value. Type-name lists are joined with ';'. An attribute with an empty list
// is "declared empty", which differs from the attribute being absent.
struct ServiceAttributes {
    // On a keyed interface: "<TypeKey>;<DefaultType>".
    static constexpr std::string_view ServiceTypeKey = "ServiceTypeKey";
    static constexpr std::string_view RequiredServices = "RequiredServices";
    static constexpr std::string_view InitializeAfterServices = "InitializeAfterServices";
    // Older forms, read only when the newer attribute is absent.
    static constexpr std::string_view RequiredModules = "RequiredModules";
    static constexpr std::string_view InitializeAfterModules = "InitializeAfterModules";
    static constexpr std::string_view ServiceIdentifyingType = "ServiceIdentifyingType";
    // "true" or "false": FailCoreInitializationOnServiceInitializationFail.
    static constexpr std::string_view ServiceInitializationConfiguration = "ServiceInitializationConfiguration";

    static std::string Join(const std::vector<std::string>& names);
    static std::vector<std::string> Split(std::string_view value);

    struct TypeKey {
        std::string typeKey;
        std::string defaultType;
    };
    static std::string MakeTypeKey(std::string_view typeKey, std::string_view defaultType);
    static std::optional<TypeKey> GetTypeKey(const Utility::TypeInfo& type);

    // The declared list of the newer attribute, else of the older one, else none.
    static std::optional<std::vector<std::string>> GetList(const Utility::TypeInfo& type, std::string_view name,
                                                           std::string_view olderName);
};

}  // namespace Lumora
