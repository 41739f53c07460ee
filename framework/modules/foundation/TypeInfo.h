#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Lumora {
class PropertyTree;
namespace Serialization::Json {
struct JsonWriteContext;
struct JsonReadContext;
}  // namespace Serialization::Json
}  // namespace Lumora

namespace Lumora::Utility {

enum class TypeKind : std::uint8_t { Class, Abstract, Interface };

class TypeInfo;

// A direct base class or interface, with the pointer adjustment from the
// derived object to that base.
struct BaseLink {
    const TypeInfo* type = nullptr;
    void* (*upcast)(void*) = nullptr;
};

struct TypeAttribute {
    std::string name;
    std::string value;
};

// One registered type of the program: what run-time reflection would tell
// about it, filled by explicit registration.
class TypeInfo {
public:
    std::string fullName;    // "Lumora.Config.DiagnosticsConfig", closed generics "Name`1[[Arg, Module]]"
    std::string moduleName;  // the assembly it belongs to
    TypeKind kind = TypeKind::Class;
    bool obsolete = false;
    std::vector<BaseLink> bases;
    std::vector<std::string> formerNames;  // former full names
    std::vector<TypeAttribute> attributes;
    std::vector<std::string> fieldNames;  // own fields, then each base's
    int genericArity = 0;                 // set on an open generic definition
    const TypeInfo* genericDefinition = nullptr;
    std::vector<const TypeInfo*> genericArguments;
    std::optional<std::type_index> cppType;
    std::shared_ptr<void> (*factory)() = nullptr;  // parameterless construction of the most-derived object

    // Writes the fields of an object of exactly this type (as an object body).
    void (*writeJson)(const void* object, Serialization::Json::JsonWriteContext& context) = nullptr;
    // Fills an object of exactly this type from a tree.
    void (*readJson)(void* object, const PropertyTree& tree, Serialization::Json::JsonReadContext& context) = nullptr;

    bool IsAbstract() const { return kind != TypeKind::Class; }
    bool IsInterface() const { return kind == TypeKind::Interface; }
    bool IsGenericTypeDefinition() const { return genericArity > 0; }
    // "Full.Name, Module": the assembly-qualified name without version, culture or key.
    std::string AssemblyQualifiedName() const { return fullName + ", " + moduleName; }
    const std::string* Attribute(std::string_view name) const {
        for (const auto& a : attributes)
            if (a.name == name) return &a.value;
        return nullptr;
    }
    bool HasAttribute(std::string_view name) const { return Attribute(name) != nullptr; }
};

}  // namespace Lumora::Utility
