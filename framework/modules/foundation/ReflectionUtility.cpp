/*
 * Keeps a registry of type descriptions and answers questions by name, C++ type and inheritance.
 * AddType stores a description and fills the name, C++ type and former-name maps that the look-ups
 * read. GetType accepts a full or assembly-qualified name, and GetTypeIncludingFormerNames falls
 * back on renamed types, resolving each argument of a closed generic on its own before looking for
 * the registered result. Inheritance tests and casts follow the base links of the descriptions.
 * Types must be registered before a look-up can find them; a closed generic is not built on
 * demand.
 */
#include "framework/modules/foundation/ReflectionUtility.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <stdexcept>

#include "engine/core/Component.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/Exceptions.h"

namespace Lumora::Utility {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Splits "Type, Module" at its last comma outside generic brackets.
std::pair<std::string_view, std::string_view> SplitAssembly(std::string_view name) {
    // Commas inside brackets belong to generic arguments, so "Box`1[[A, M]], Core" gives
    // "Box`1[[A, M]]" and "Core". Both results are views, so the text passed in must outlive them.
    int depth = 0;
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '[') ++depth;
        else if (name[i] == ']') --depth;
        else if (name[i] == ',' && depth == 0) split = i;
    }
    if (split == std::string_view::npos) return {Trim(name), {}};
    return {Trim(name.substr(0, split)), Trim(name.substr(split + 1))};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// A C++ type registered twice throws, whereas a repeated name only warns and returns null. Both
// tests come before anything is stored, so a refused type leaves the registry as it was.
TypeInfo* ReflectionUtility::AddType(TypeInfo info) {
    if (info.cppType && byCppType_.count(*info.cppType) != 0)
        throw std::invalid_argument("The C++ type of '" + info.fullName + "' is already registered");
    if (byName_.count(info.fullName) != 0) {
        Log::Warning("Type '" + info.fullName + "' of module '" + info.moduleName +
                             "' is already registered; the first registration is kept.");
        return nullptr;
    }
    // Each description has its own allocation, so the raw pointers in the maps and in ordered_
    // stay good while types_ grows.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* type = types_.back().get();
    byName_.emplace(type->fullName, type);
    if (type->cppType) byCppType_.emplace(*type->cppType, type);
    for (const std::string& former : type->formerNames) AddFormerTypeName(*type, former);

    // Discovery order: modules in the order they first registered, types in registration order.
    auto module = std::find(modules_.begin(), modules_.end(), type->moduleName);
    if (module == modules_.end()) {
        modules_.push_back(type->moduleName);
        ordered_.push_back(type);
    } else {
        // base() of the reverse match points just past the module's last type. With A1, A2, B1 in
        // the list, adding A3 finds A2 and inserts before B1.
        auto last = std::find_if(ordered_.rbegin(), ordered_.rend(),
                                 [&](const TypeInfo* t) { return t->moduleName == type->moduleName; });
        ordered_.insert(last.base(), type);
    }
    return type;
}

TypeInfo& ReflectionUtility::RegisterGenericDefinition(std::string fullName, std::string moduleName, TypeKind kind,
                                                      int arity) {
    if (arity < 1) throw std::invalid_argument("arity");
    TypeInfo info;
    info.fullName = std::move(fullName);
    info.moduleName = std::move(moduleName);
    info.kind = kind;
    info.genericArity = arity;
    TypeInfo* added = AddType(std::move(info));
    if (added == nullptr) throw std::invalid_argument("generic definition registered twice");
    return *added;
}

// Closed generics must be registered under exactly this spelling, since TryMappingGenericType
// looks them up by it. Arguments with qualified names X and Y give the definition's name followed
// by "[[X],[Y]]".
std::string ReflectionUtility::ClosedGenericName(const TypeInfo& definition,
                                                 const std::vector<const TypeInfo*>& arguments) {
    std::string name = definition.fullName + "[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) name += ",";
        name.append("[").append(arguments[i]->AssemblyQualifiedName()).append("]");
    }
    return name + "]";
}

const TypeInfo* ReflectionUtility::GetType(std::string_view fullName) const {
    // The exact match goes first, as a closed generic's registered name may itself contain commas.
    if (auto it = byName_.find(std::string(fullName)); it != byName_.end()) return it->second;
    // An assembly-qualified name (version, culture and key parts allowed) names the type too.
    if (fullName.find(',') == std::string_view::npos) return nullptr;
    const std::string stripped = StripAssemblyFullyQualifiedTypeName(fullName);
    auto [name, assembly] = SplitAssembly(stripped);
    // Returning null for an empty assembly also ends the recursion, because
    // FindByAssemblyQualifiedName calls back into GetType.
    return assembly.empty() ? nullptr : FindByAssemblyQualifiedName(name, assembly);
}

bool ReflectionUtility::TryGetType(std::string_view fullName, const TypeInfo*& type) const {
    type = GetType(fullName);
    return type != nullptr;
}

const TypeInfo* ReflectionUtility::TypeOf(std::type_index type) const {
    auto it = byCppType_.find(type);
    return it == byCppType_.end() ? nullptr : it->second;
}

// Maps an old name to the current one as text, which is resolved only at look-up. Without a
// module, "Old" for a type in Core is stored as both "Old" and "Old, Core". A later entry for the
// same old name replaces the earlier one.
void ReflectionUtility::AddFormerTypeName(const TypeInfo& type, std::string previousName) {
    std::string stripped = StripAssemblyFullyQualifiedTypeName(previousName);
    auto [name, module] = SplitAssembly(stripped);
    const std::string current = type.AssemblyQualifiedName();
    if (!module.empty()) {
        formerTypeNamesMap_[std::string(name) + ", " + std::string(module)] = current;
    } else {
        formerTypeNamesMap_[std::string(name)] = current;
        formerTypeNamesMap_[std::string(name) + ", " + type.moduleName] = current;
    }
}

const TypeInfo* ReflectionUtility::FindByAssemblyQualifiedName(std::string_view typeName,
                                                               std::string_view assemblyName) const {
    const TypeInfo* type = GetType(typeName);
    return type != nullptr && type->moduleName == assemblyName ? type : nullptr;
}

const TypeInfo* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view typeName) const {
    if (typeName.empty()) return nullptr;
    const std::string stripped = StripAssemblyFullyQualifiedTypeName(typeName);
    auto [name, assembly] = SplitAssembly(stripped);
    // Current names go first, so a former name cannot hide a registered type.
    const TypeInfo* found = assembly.empty() ? GetType(name) : FindByAssemblyQualifiedName(name, assembly);
    if (found != nullptr) return found;
    if (assembly.empty() && EndsWith(name, "]]")) {
        Exceptions::Throw(std::invalid_argument("Invalid type name exception for type '" + std::string(typeName) +
                                                "'. Generic types names are required to have assembly name specified"));
        return nullptr;
    }
    return TryGetFormerType(name, assembly);
}

const TypeInfo* ReflectionUtility::TryGetFormerType(std::string_view name, std::string_view assemblyName) const {
    if (EndsWith(name, "[]")) return nullptr;  // array types are not registered
    std::string_view generic;
    // Former names are looked up without the generic part: "Old`1[[A, M]]" splits into "Old" and
    // "`1[[A, M]]".
    if (std::size_t grave = name.find('`'); grave != std::string_view::npos) {
        generic = name.substr(grave);
        name = name.substr(0, grave);
    }
    std::string key(name);
    if (!assemblyName.empty()) key += ", " + std::string(assemblyName);
    std::string_view currentName = name;
    std::string_view currentAssembly = assemblyName;
    // Owns the text that currentName and currentAssembly view after a hit, so it must live to the
    // end of the method.
    std::string current;
    if (auto it = formerTypeNamesMap_.find(key); it != formerTypeNamesMap_.end()) {
        current = it->second;
        std::tie(currentName, currentAssembly) = SplitAssembly(current);
        if (generic.empty()) return FindByAssemblyQualifiedName(currentName, currentAssembly);
    } else if (generic.empty()) {
        // Only a plain name stops here. An unlisted generic goes on, since one of its arguments
        // may have been renamed: in "List`1[[Old, M]]" the definition stays "List`1" while "Old,
        // M" is looked up on its own.
        return nullptr;
    }
    // "`N[[...]]": the definition under its current name, each argument resolved on its own.
    std::size_t bracket = generic.find('[');
    if (bracket == std::string_view::npos) {
        return FindByAssemblyQualifiedName(std::string(currentName) + std::string(generic), currentAssembly);
    }
    return TryMappingGenericType(std::string(currentName) + std::string(generic.substr(0, bracket)), currentAssembly,
                                 generic.substr(bracket));
}

// Resolves each argument, which may itself be a renamed or nested generic, then finds the closed
// type under its rebuilt name. One unknown argument fails the whole name, and a closed type that
// was not registered gives null without a log entry.
const TypeInfo* ReflectionUtility::TryMappingGenericType(std::string_view definitionName, std::string_view assemblyName,
                                                         std::string_view genericArguments) const {
    auto arguments = ParseGenericArguments(genericArguments);
    if (!arguments) {
        Log::Error("Invalid generic arguments format for type '" + std::string(definitionName) +
                           "'. Passed arguments string was: '" + std::string(genericArguments) + "'");
        return nullptr;
    }
    std::vector<const TypeInfo*> resolved;
    for (const std::string& argument : *arguments) {
        const TypeInfo* type = GetTypeIncludingFormerNames(argument);
        if (type == nullptr) {
            Log::Error("Unknown type '" + argument + "' while resolving generic type.");
            return nullptr;
        }
        resolved.push_back(type);
    }
    const TypeInfo* definition = assemblyName.empty() ? GetType(definitionName)
                                                      : FindByAssemblyQualifiedName(definitionName, assemblyName);
    if (definition == nullptr || definition->genericArity != static_cast<int>(resolved.size())) return nullptr;
    const TypeInfo* closed = GetType(ClosedGenericName(*definition, resolved));
    return closed;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(const TypeInfo* type) const {
    // The result of a failed look-up can be passed straight in: null gives null without a log
    // entry.
    if (type == nullptr) return nullptr;
    if (type->IsAbstract() || type->IsGenericTypeDefinition() || type->factory == nullptr) {
        Log::Error("Cannot create an instance of type '" + type->fullName + "'.");
        return nullptr;
    }
    return type->factory();
}

void ReflectionUtility::ReportNotA(const TypeInfo& type, const TypeInfo& target) {
    Log::Error("Type '" + type.fullName + "' is not a '" + target.fullName + "'; no instance was created.");
}

// A type counts as inheriting from itself, and a closed generic from its definition. The
// depth-first walk compares addresses, so callers must pass the registered descriptions, not
// copies, and base links must not form a cycle.
bool ReflectionUtility::InheritsOrImplements(const TypeInfo& checkedType, const TypeInfo& baseType) {
    if (&checkedType == &baseType) return true;
    if (baseType.IsGenericTypeDefinition() && checkedType.genericDefinition == &baseType) return true;
    for (const BaseLink& base : checkedType.bases)
        if (InheritsOrImplements(*base.type, baseType)) return true;
    return false;
}

void* ReflectionUtility::Cast(void* object, const TypeInfo& from, const TypeInfo& to) {
    if (object == nullptr) return nullptr;
    if (&from == &to) return object;
    // Each step applies the link's own upcast, since a base part may lie at another address than
    // the whole object. If several paths lead to the target, the first in base order wins. Unlike
    // InheritsOrImplements, a closed generic does not match its definition here.
    for (const BaseLink& base : from.bases) {
        if (void* cast = Cast(base.upcast(object), *base.type, to)) return cast;
    }
    return nullptr;
}

std::vector<const TypeInfo*> ReflectionUtility::GetInheritingTypes(
    const TypeInfo& baseType, bool includeAbstract, bool includeInterfaces, std::optional<std::string_view> customModule,
    const std::vector<const TypeInfo*>& excludingDerivingFrom, bool includeBaseType) const {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : ordered_) {
        if (customModule && type->moduleName != *customModule) continue;
        if (type == &baseType && !includeBaseType) continue;
        if (type->IsGenericTypeDefinition()) continue;
        if (!InheritsOrImplements(*type, baseType)) continue;
        // Interfaces are judged by includeInterfaces alone, so includeAbstract has no say over
        // them.
        if (type->IsInterface() ? !includeInterfaces : (type->IsAbstract() && !includeAbstract)) continue;
        // The inheritance test is also true for the type itself, so a listed type is dropped along
        // with its descendants; null entries are ignored.
        bool excluded = std::any_of(excludingDerivingFrom.begin(), excludingDerivingFrom.end(),
                                    [&](const TypeInfo* ex) { return ex != nullptr && InheritsOrImplements(*type, *ex); });
        if (!excluded) result.push_back(type);
    }
    return result;
}

std::string ReflectionUtility::DisplayName(const std::type_info& type, const ReflectionUtility* types) {
    if (types != nullptr) {
        if (const TypeInfo* info = types->TypeOf(std::type_index(type))) return info->fullName;
    }
    return Engine::Detail::DemangleTypeName(type.name());
}

std::string ReflectionUtility::StripAssemblyFullyQualifiedTypeName(std::string_view name) {
    static const std::regex parts(R"(, ((Culture|PublicKeyToken)=\w*)|(, Version=\d+.\d+.\d+.\d+))");
    return std::regex_replace(std::string(name), parts, "");
}

std::string ReflectionUtility::StripGenericSpecification(std::string_view name) {
    std::size_t grave = name.find('`');
    return std::string(grave == std::string_view::npos ? name : name.substr(0, grave));
}

std::optional<std::vector<std::string>> ReflectionUtility::ParseGenericArguments(std::string_view text) {
    auto invalid = [&]() -> std::optional<std::vector<std::string>> {
        std::string message(1, '\'');
        message.append(text).append("' is not a valid generic arguments format.");
        Log::Error(message);
        return std::nullopt;
    };
    std::string_view inner = Trim(text);
    if (inner.size() < 2 || inner.front() != '[' || inner.back() != ']') return invalid();
    inner = inner.substr(1, inner.size() - 2);
    std::vector<std::string> arguments;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        // An extra comma past the end closes the last argument with the same code as the others.
        // For the inner text "[A, M],[B, N]", the comma at 6 yields "A, M" and the one added at 13
        // yields "B, N"; the comma at 2 is passed over at depth 1.
        const char c = i < inner.size() ? inner[i] : ',';
        if (c == '[') ++depth;
        else if (c == ']' && --depth < 0) return invalid();
        else if (c == ',' && depth == 0) {
            std::string_view argument = Trim(inner.substr(start, i - start));
            // Each argument needs its own brackets, so "[A]" is refused, and so is "[]", where the
            // added comma finds an empty argument.
            if (argument.size() < 2 || argument.front() != '[' || argument.back() != ']') return invalid();
            arguments.emplace_back(Trim(argument.substr(1, argument.size() - 2)));
            start = i + 1;
        }
    }
    // An unclosed bracket keeps the depth above zero, so the added comma is ignored and "[[A]" is
    // caught here.
    if (depth != 0 || arguments.empty()) return invalid();
    return arguments;
}

}  // namespace Lumora::Utility
