#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora::Utility {

// The registry of the program's own types. Each module has one Register...
// function that adds its types in a fixed order (see TypeRegistration.h);
// the owner (the service host, a test) calls them in module order. A name
// outside the registry is not found: there is no look-up beyond it.
class ReflectionUtility {
public:
    ReflectionUtility() = default;
    ReflectionUtility(const ReflectionUtility&) = delete;
    ReflectionUtility& operator=(const ReflectionUtility&) = delete;

    // Adds a type. A full name already registered keeps the first type (a
    // warning is logged) and nothing is added: answers null then. A C++ type
    // registered twice is an argument error.
    TypeInfo* AddType(TypeInfo info);
    // An open generic definition such as "Lumora.Ads.Selector`1".
    TypeInfo& RegisterGenericDefinition(std::string fullName, std::string moduleName, TypeKind kind, int arity = 1);
    // The closed name of a definition over registered arguments.
    static std::string ClosedGenericName(const TypeInfo& definition, const std::vector<const TypeInfo*>& arguments);

    // By full name, or by assembly-qualified name ("Full.Name, Module").
    const TypeInfo* GetType(std::string_view fullName) const;
    bool TryGetType(std::string_view fullName, const TypeInfo*& type) const;
    // Every type, grouped by module in module order, each module in registration order.
    const std::vector<const TypeInfo*>& GetAllTypes() const { return ordered_; }
    const TypeInfo* GetTypeIncludingFormerNames(std::string_view typeName) const;
    void AddFormerTypeName(const TypeInfo& type, std::string previousName);

    template <class T>
    const TypeInfo* TypeOf() const { return TypeOf(std::type_index(typeid(T))); }
    const TypeInfo* TypeOf(std::type_index type) const;

    // A new object of the type; nothing for no type, for an abstract type or
    // a type without a parameterless factory (the last two log an error).
    std::shared_ptr<void> CreateInstance(const TypeInfo* type) const;
    std::shared_ptr<void> CreateInstance(std::string_view typeFullName) const {
        return CreateInstance(GetTypeIncludingFormerNames(typeFullName));
    }
    // Typed forms: nothing (with an error) when the type is not a T; such a
    // type is never constructed, so naming it runs none of its code.
    template <class T>
    std::shared_ptr<T> CreateInstance(const TypeInfo* type) const {
        const TypeInfo* target = TypeOf<T>();
        if (type == nullptr || target == nullptr) return nullptr;
        if (!InheritsOrImplements(*type, *target)) {
            ReportNotA(*type, *target);
            return nullptr;
        }
        auto object = CreateInstance(type);
        if (!object) return nullptr;
        void* cast = Cast(object.get(), *type, *target);
        return cast == nullptr ? nullptr : std::shared_ptr<T>(object, static_cast<T*>(cast));
    }
    template <class T>
    std::shared_ptr<T> CreateInstance(std::string_view typeFullName) const {
        return CreateInstance<T>(GetTypeIncludingFormerNames(typeFullName));
    }

    // Types that derive from or implement `baseType`, in discovery order.
    std::vector<const TypeInfo*> GetInheritingTypes(const TypeInfo& baseType, bool includeAbstract = false,
                                                    bool includeInterfaces = false,
                                                    std::optional<std::string_view> customModule = std::nullopt,
                                                    const std::vector<const TypeInfo*>& excludingDerivingFrom = {},
                                                    bool includeBaseType = false) const;
    // True when `checkedType` is `baseType`, derives from or implements it, or
    // (for an open generic base) is or derives from one of its instantiations.
    static bool InheritsOrImplements(const TypeInfo& checkedType, const TypeInfo& baseType);
    // Field names of the type, then of each base.
    static const std::vector<std::string>& GetAllFieldsForType(const TypeInfo& type) { return type.fieldNames; }

    // Moves a pointer to an object of exactly `from` to its `to` base; null
    // when `to` is not `from` or one of its bases.
    static void* Cast(void* object, const TypeInfo& from, const TypeInfo& to);

    // The registered full name of a C++ type, else its demangled name; `types` may be null.
    static std::string DisplayName(const std::type_info& type, const ReflectionUtility* types);

    // Name helpers.
    static std::string StripAssemblyFullyQualifiedTypeName(std::string_view name);
    static std::string StripGenericSpecification(std::string_view name);
    // "[[A, M],[B, M]]" -> {"A, M", "B, M"}; malformed text logs and answers nothing.
    static std::optional<std::vector<std::string>> ParseGenericArguments(std::string_view text);

private:
    static void ReportNotA(const TypeInfo& type, const TypeInfo& target);
    const TypeInfo* FindByAssemblyQualifiedName(std::string_view typeName, std::string_view assemblyName) const;
    const TypeInfo* TryGetFormerType(std::string_view name, std::string_view assemblyName) const;
    const TypeInfo* TryMappingGenericType(std::string_view definitionName, std::string_view assemblyName,
                                          std::string_view genericArguments) const;

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<const TypeInfo*> ordered_;
    std::vector<std::string> modules_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType_;
    std::map<std::string, std::string, std::less<>> formerTypeNamesMap_;  // former full name (", module") -> current
};

}  // namespace Lumora::Utility
