#pragma once
// The service attributes, as named attributes on registered types
// (TypeBuilder::Attribute(name, value)); lists are ';'-separated full names.
//
//   RegisterType<EngineHostService>(types, "Lumora.Host.EngineHostService", module)
//       .Attribute(InitializeAfterServicesAttribute::Name, ServiceAttributes::List({"Lumora.Logging.ILoggerConfiguratorService"}));
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora {

// On a keyed service interface: "typeKey;defaultType".
struct ServiceTypeKeyAttribute {
    static constexpr std::string_view Name = "ServiceTypeKeyAttribute";
    std::string TypeKey;
    std::string DefaultType;
    std::string Value() const { return TypeKey + ";" + DefaultType; }
    static std::optional<ServiceTypeKeyAttribute> Read(const Utility::TypeInfo& type);
};

struct RequiredServicesAttribute {
    static constexpr std::string_view Name = "RequiredServicesAttribute";
};
struct InitializeAfterServicesAttribute {
    static constexpr std::string_view Name = "InitializeAfterServicesAttribute";
};
// Older forms, read only when the newer attribute is absent.
struct RequiredModulesAttribute {
    static constexpr std::string_view Name = "RequiredModulesAttribute";
};
struct InitializeAfterModulesAttribute {
    static constexpr std::string_view Name = "InitializeAfterModulesAttribute";
};
// On an interface: the identity of its implementations.
struct ServiceIdentifyingTypeAttribute {
    static constexpr std::string_view Name = "ServiceIdentifyingTypeAttribute";
};
// "true" when a failure of the service fails the whole start-up.
struct ServiceInitializationConfigurationAttribute {
    static constexpr std::string_view Name = "ServiceInitializationConfigurationAttribute";
    static bool FailCoreInitializationOnServiceInitializationFail(const Utility::TypeInfo& type);
};

class ServiceAttributes {
public:
    static std::string List(const std::vector<std::string>& typeNames);
    // The names of a list attribute; none when the type does not carry it
    // (an empty list when it carries it empty).
    static std::optional<std::vector<std::string>> ReadList(const Utility::TypeInfo& type, std::string_view name);
    // Required services, falling back to the older attribute.
    static std::optional<std::vector<std::string>> RequiredServices(const Utility::TypeInfo& type);
    static std::optional<std::vector<std::string>> InitializeAfterServices(const Utility::TypeInfo& type);
};

}  // namespace Lumora
