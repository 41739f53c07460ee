/*
 * Builds a TypeInfo from a C++ type at compile time and adds it to a ReflectionUtility, then lets
 * the caller refine the entry through a chain of calls. DescribeType derives what the compiler can
 * tell: abstractness, type index, factory, field names and JSON functions. RegisterType and
 * RegisterGenericType pass that description to AddType and wrap the returned pointer in a
 * TypeBuilder, whose methods edit the entry in place. Bases have to be registered before the types
 * that name them, and a generic definition before its closed forms.
 */
#pragma once
// Registration of the program's types: each module's Register... function
// uses RegisterType<T>(utility, fullName, module) and chains the details.
//
//   RegisterType<Circle>(types, "Lumora.Shapes.Circle", "Lumora.Shapes").Base<IShape>().FormerlyKnownAs("Old.Circle");
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/JsonDeserializer.h"
#include "framework/modules/json_serializer/JsonSerializer.h"

namespace Lumora::Utility {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* type) : type_(type) {}

    // The type was not added (a duplicate full name): further calls do nothing.
    bool Added() const { return type_ != nullptr; }
    const TypeInfo* Type() const { return type_; }

    TypeBuilder& Interface() {
        if (type_) type_->kind = TypeKind::Interface;
        return *this;
    }
    // A base meant only to be derived from, though C++ could create it.
    TypeBuilder& Abstract() {
        // DescribeType gives a default-constructible C++ class a factory, so it is cleared here to
        // keep the type from being created through its entry.
        if (type_) {
            type_->kind = TypeKind::Abstract;
            type_->factory = nullptr;
        }
        return *this;
    }
    TypeBuilder& Obsolete() {
        if (type_) type_->obsolete = true;
        return *this;
    }
    // Entries are appended without a duplicate check, and TypeInfo::Attribute returns the first
    // match, so a repeated name does not replace the earlier value.
    TypeBuilder& Attribute(std::string name, std::string value = {}) {
        if (type_) type_->attributes.push_back({std::move(name), std::move(value)});
        return *this;
    }

    // A base class or interface, registered before.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "not a base of the registered type");
        // Checked at compile time, and just when both types are records: a base whose fields T's
        // field list does not reach would otherwise be missing from the JSON.
        if constexpr (Record<B> && Record<T>) {
            static_assert(FieldsChainReaches<T, B>(),
                          "the registered record lists its own fields but not its base's: add LUMORA_FIELDS_BASE(Type, Base)");
        }
        // Comes before the lookup, so a type that was not added never throws for an unregistered
        // base.
        if (!type_) return *this;
        const TypeInfo* base = utility_->template TypeOf<B>();
        if (base == nullptr) throw std::invalid_argument("Base of '" + type_->fullName + "' is not registered");
        // The void pointer has to address a T exactly, since the first cast trusts it. The second
        // applies the base's offset: for a B placed 16 bytes into T, the result is p plus 16.
        // Without captures, the lambda converts to the plain function pointer in BaseLink.
        type_->bases.push_back({base, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    TypeBuilder& FormerlyKnownAs(std::string previousName) {
        if (type_) {
            // The utility is given the name before the next line moves it away.
            utility_->AddFormerTypeName(*type_, previousName);
            type_->formerNames.push_back(std::move(previousName));
        }
        return *this;
    }

private:
    template <class U>
    friend TypeBuilder<U> RegisterType(ReflectionUtility&, std::string, std::string);
    template <class U>
    friend TypeBuilder<U> RegisterGenericType(ReflectionUtility&, const TypeInfo&, std::vector<const TypeInfo*>);

    // Not owned; null when AddType added nothing, which each chained method checks before writing.
    TypeInfo* type_ = nullptr;
    ReflectionUtility* utility_ = nullptr;
};

namespace Detail {

template <class T>
TypeInfo DescribeType(std::string fullName, std::string moduleName) {
    using namespace Serialization::Json;
    TypeInfo info;
    info.fullName = std::move(fullName);
    info.moduleName = std::move(moduleName);
    info.kind = std::is_abstract_v<T> ? TypeKind::Abstract : TypeKind::Class;
    info.cppType = std::type_index(typeid(T));
    // Stays null for abstract types and those without a default constructor. The shared_ptr<void>
    // still destroys the object as a T, because make_shared fixes the deleter.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    // For a type that is not a Record, the field names stay empty and both JSON functions stay
    // null.
    if constexpr (Record<T>) {
        ForEachFieldWithAttributes<T>([&](const auto&, const FieldAttributes& a) { info.fieldNames.emplace_back(a.field); });
        info.writeJson = [](const void* object, JsonWriteContext& context) {
            JsonSerializer::WriteMembers(*static_cast<const T*>(object), context);
        };
        info.readJson = [](void* object, const PropertyTree& tree, JsonReadContext& context) {
            JsonDeserializer::ReadMembers(*static_cast<T*>(object), tree, context);
        };
    }
    if constexpr (EncodesInstanceType<T>) info.attributes.push_back({"EncodeInstanceTypeToJson", {}});
    return info;
}

}  // namespace Detail

template <class T>
TypeBuilder<T> RegisterType(ReflectionUtility& utility, std::string fullName, std::string moduleName) {
    TypeBuilder<T> builder(utility.AddType(Detail::DescribeType<T>(std::move(fullName), std::move(moduleName))));
    // Base and FormerlyKnownAs go through this pointer, so it is set before the builder is handed
    // out.
    builder.utility_ = &utility;
    return builder;
}

// A closed instantiation of a registered generic definition, named
// "Definition`1[[Arg, Module]]".
template <class T>
TypeBuilder<T> RegisterGenericType(ReflectionUtility& utility, const TypeInfo& definition,
                                   std::vector<const TypeInfo*> arguments) {
    // A definition of arity 2 given one argument throws here, before anything is added.
    if (static_cast<int>(arguments.size()) != definition.genericArity)
        throw std::invalid_argument("Wrong number of generic arguments for '" + definition.fullName + "'");
    TypeInfo info = Detail::DescribeType<T>(ReflectionUtility::ClosedGenericName(definition, arguments),
                                            definition.moduleName);
    // Keeps the address of the caller's definition, which therefore has to outlive the new entry.
    // The closed name was built above, while the arguments had not yet been moved.
    info.genericDefinition = &definition;
    info.genericArguments = std::move(arguments);
    TypeBuilder<T> builder(utility.AddType(std::move(info)));
    builder.utility_ = &utility;
    return builder;
}

}  // namespace Lumora::Utility
