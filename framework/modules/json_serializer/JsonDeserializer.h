/*
 * ReadTree picks a way of reading from the C++ type of the target, at compile time, and recurses
 * through ReadEntry: child trees go back to ReadTree, leaves go to ReadLeaf and on to
 * TryParseScalar. Records, shared pointers and lists have their own helpers, and objects whose
 * runtime type differs from the declared one are read through the function in their registered
 * type. One JsonReadContext travels by reference through the whole descent, so its flags hold at
 * every depth. Bad data is logged and reading goes on with the next entry where it can.
 */
#pragma once
// Fills objects from a PropertyTree over their field descriptors. The same
// code reads a fresh object and applies a configuration patch in place; the
// context tells which.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/modules/foundation/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/Parse.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/ICustomJsonSerialization.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonProperty.h"
#include "framework/modules/json_serializer/JsonSerializer.h"
#include "framework/modules/json_serializer/JsonTypeTraits.h"
#include "framework/modules/json_serializer/StringNullTreatment.h"

namespace Lumora::Serialization::Json {

// The defaults describe a plain fresh read. The flags are independent: a patch, for example, skips
// the DontSerializeToConfig fields only if forConfig is set as well.
struct JsonReadContext {
    StringNullTreatment stringNullTreatment = StringNullTreatment::Default;
    // Resolves type tags; without it tagged values cannot be created.
    const Utility::ReflectionUtility* types = nullptr;
    // A patch updates in place: list and map entries by key, records field by
    // field, unknown keys reported. A fresh read builds lists and maps anew.
    bool patch = false;
    // Reading configuration: fields marked DontSerializeToConfig are left alone.
    bool forConfig = false;
    // Put back a snapshot: no OnDeserialization hooks.
    bool restoring = false;
};

class JsonDeserializer {
public:
    // The longest a configuration patch may make a list by addressing an index past its end.
    static constexpr std::size_t MaxPatchedListLength = 1 << 16;

    // Reads one tree entry (a leaf or a child tree) into a value.
    template <class T>
    static void ReadEntry(T& value, const PropertyTree::EntryView& entry, const FieldAttributes& attributes,
                          JsonReadContext& context);
    // A leaf's text and kind (JsonObjectType's number). Answers false when the
    // text could not be converted (logged).
    template <class T>
    static bool ReadLeaf(T& value, std::string_view text, std::uint8_t kind, const FieldAttributes& attributes,
                         JsonReadContext& context);
    template <class T>
    static void ReadTree(T& value, const PropertyTree& tree, const FieldAttributes& attributes, JsonReadContext& context);
    // Fills the fields of a record from the members of a tree.
    template <class T>
    static void ReadMembers(T& value, const PropertyTree& tree, JsonReadContext& context);

    // Text to a scalar (text, number, boolean, character, enumeration, date-time, time span).
    template <class T>
    static bool TryParseScalar(std::string_view text, bool numberLiteral, T& out);

    template <class T>
    static std::string TypeName(const JsonReadContext& context) {
        return Utility::ReflectionUtility::DisplayName(typeid(T), context.types);
    }

private:
    // These are the types that TryParseScalar can convert from a leaf's text. Adding one here
    // needs a branch there too, or each read of it fails.
    template <class T>
    static constexpr bool IsScalar = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                     std::is_same_v<T, Engine::DateTime> || std::is_same_v<T, Engine::TimeSpan>;

    // Picks out shared pointers to a scalar, which act as nullable values: a leaf fills them,
    // while a child tree is an error.
    template <class T>
    struct IsSharedScalar : std::false_type {};
    template <class U>
    struct IsSharedScalar<std::shared_ptr<U>> : std::bool_constant<IsScalar<U>> {};

    static void ParseFailed(std::string_view field, std::string_view text) {
        Log::Error("Can't parse and match type for field: " + std::string(field) + " with value '" +
                           std::string(text) + "'");
    }

    template <class U>
    static void ReadPointerTree(std::shared_ptr<U>& value, const PropertyTree& tree, const FieldAttributes& attributes,
                                JsonReadContext& context);
    template <class T>
    static void ReadSequence(T& value, const PropertyTree& tree, const FieldAttributes& attributes,
                             JsonReadContext& context);
};

// Returns false for text that does not fit T and leaves the logging to the caller, which knows the
// field. Map keys pass through here as well as values.
template <class T>
bool JsonDeserializer::TryParseScalar(std::string_view text, bool numberLiteral, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Engine::TextFormat::TryParseBool(text, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return Engine::TextFormat::TryParseFloat(text, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!Engine::TextFormat::TryParseDouble(text, d)) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (IsCharacter<T>) {
        // A JSON number is a character code; a one-character text is the character.
        if (!numberLiteral && text.size() == 1) {
            // Going through unsigned char keeps a byte above 127 from being sign-extended into a
            // wide character type. The text "7" gives the character '7', while the number 7 gives
            // the character with code 7.
            out = static_cast<T>(static_cast<unsigned char>(text[0]));
            return true;
        }
        std::uint32_t code = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        // The whole text must be digits and the code must fit: "65" gives 'A', and 300 is refused
        // for an 8-bit character.
        if (error != std::errc() || end != text.data() + text.size() ||
            code > static_cast<std::uint32_t>(std::numeric_limits<std::make_unsigned_t<T>>::max()))
            return false;
        out = static_cast<T>(code);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // from_chars accepts neither leading blanks nor a plus sign, so they are taken off first:
        // " +5 " reads as 5.
        std::string_view t = text;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        T v{};
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
        // All of the text must be used, so "5x" and "5.0" fail, as does a number outside the range
        // of T.
        if (t.empty() || error != std::errc() || end != t.data() + t.size()) return false;
        out = v;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Names are tried before numbers. A number only has to fit the underlying type; it is not
        // checked against the enumeration's named values.
        if (EnumFromName(text, out)) return true;
        std::underlying_type_t<T> raw{};
        // Passing true makes a digit count as a number even if the underlying type is a character
        // type: "7" gives 7, not the code of '7'.
        if (!TryParseScalar(text, true, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        return Engine::TextFormat::TryParseDateTime(text, out);
    } else if constexpr (std::is_same_v<T, Engine::TimeSpan>) {
        return Engine::TextFormat::TryParseTimeSpan(text, out);
    } else {
        return false;
    }
}

template <class T>
void JsonDeserializer::ReadEntry(T& value, const PropertyTree::EntryView& entry, const FieldAttributes& attributes,
                                 JsonReadContext& context) {
    if (entry.tree != nullptr) ReadTree(value, *entry.tree, attributes, context);
    else ReadLeaf(value, entry.text, entry.kind, attributes, context);
}

template <class T>
bool JsonDeserializer::ReadLeaf(T& value, std::string_view text, std::uint8_t kind, const FieldAttributes& attributes,
                                JsonReadContext& context) {
    // The kind is not consulted, so a quoted "null" also resets the value under the default
    // treatment. With another treatment the text goes on to the normal conversion, and a string
    // field keeps the word.
    if (context.stringNullTreatment == StringNullTreatment::Default && text == "null") {
        value = T{};
        return true;
    }
    // An unreadable text leaves a nullable field empty, which is its default.
    if constexpr (IsOptional<T>::value) {
        // The conversion needs an object to write into, so an empty optional is filled first and
        // emptied again if the text is unreadable.
        if (!value) value.emplace();
        if (!ReadLeaf(*value, text, kind, attributes, context)) value.reset();
    } else if constexpr (IsSharedScalar<T>::value) {
        // An existing scalar is overwritten in place, so other holders of the same pointer see the
        // new value.
        if (!value) value = std::make_shared<typename T::element_type>();
        if (!ReadLeaf(*value, text, kind, attributes, context)) value.reset();
    } else if constexpr (IsScalar<T>) {
        const bool numberLiteral = kind == static_cast<std::uint8_t>(JsonObjectType::Number);
        if (!TryParseScalar(text, numberLiteral, value)) {
            ParseFailed(attributes.field, text);
            // The old value is not kept: after a failed conversion the field holds its type's
            // default, in a patch too.
            value = T{};
            return false;
        }
    } else {
        // Records, lists and maps cannot be made from a single leaf; the value stays as it was.
        ParseFailed(attributes.field, text);
        return false;
    }
    return true;
}

// The tree's entries drive the loop, not the fields, so a field the tree does not mention keeps
// its value. This is what lets the same code fill a new object and patch an old one.
template <class T>
void JsonDeserializer::ReadMembers(T& value, const PropertyTree& tree, JsonReadContext& context) {
    tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
        // The type tag is not a field; without this a patch would report it as an unknown key.
        if (entry.key == EncodedTypeKey) return;
        bool matched = false;
        auto tryField = [&](bool byAlias) {
            ForEachFieldWithAttributes<T>([&](const auto& field, const FieldAttributes& attributes) {
                // The field walk is not stopped early, so matched turns the remaining visits into
                // no-ops and the first fitting field wins.
                if (matched || attributes.dontSerialize) return;
                const std::string_view name = byAlias ? attributes.alias : attributes.field;
                if (name.empty() || name != entry.key) return;
                // Set before the configuration check, so that a field left alone still counts as
                // known: it is neither looked up by alias nor reported as missing.
                matched = true;
                if (context.forConfig && attributes.dontSerializeToConfig) return;
                ReadEntry(field.Of(value), entry, attributes, context);
            });
        };
        // Field names get a full pass before aliases, so an entry named after one field cannot be
        // taken by another field's alias.
        tryField(false);
        if (!matched) tryField(true);
        if (!matched && context.patch)
            Log::Error("Could not find field `" + std::string(entry.key) + "` for object of type <" + TypeName<T>(context) + ">");
    });
    // A live patch runs only the update hooks, after the whole node is read.
    if constexpr (requires { value.OnDeserialization(); }) {
        // Members are read by now, so hooks of nested records have run before the hook of the
        // record that holds them.
        if (!context.patch && !context.restoring) value.OnDeserialization();
    }
}

// Handles three cases in turn: patching the object already there, creating the type named by a
// tag, and creating a plain U. A patch that meets a null pointer falls through to the creating
// cases.
template <class U>
void JsonDeserializer::ReadPointerTree(std::shared_ptr<U>& value, const PropertyTree& tree,
                                       const FieldAttributes& attributes, JsonReadContext& context) {
    if (context.patch && value) {
        // In place, through the object's own type.
        if constexpr (std::is_polymorphic_v<U>) {
            // Reading through U's fields would miss those a derived class adds, so the registered
            // reader of the real type is used. A type tag in the patch does not change the type of
            // an existing object.
            if (typeid(*value) != typeid(U)) {
                const Utility::TypeInfo* type = context.types != nullptr ? context.types->TypeOf(typeid(*value)) : nullptr;
                if (type == nullptr || type->readJson == nullptr) {
                    Log::Error("Cannot update an object of unregistered type " +
                                       Utility::ReflectionUtility::DisplayName(typeid(*value), nullptr));
                    return;
                }
                // readJson takes an untyped address of the whole object. Casting to void* yields
                // that address even if the U part does not lie at its start.
                type->readJson(dynamic_cast<void*>(value.get()), tree, context);
                return;
            }
        }
        // An abstract U has no objects of exactly its own type, so the call is left out for it.
        if constexpr (!std::is_abstract_v<U>) ReadTree(*value, tree, attributes, context);
        return;
    }
    if constexpr (std::is_polymorphic_v<U>) {
        std::string name;  // the type tag, read without making the level's leaves
        tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
            if (entry.tree == nullptr && entry.key == EncodedTypeKey) name = std::string(entry.text);
        });
        if (!name.empty()) {
            // The registry entry of U is needed twice: to test that the tagged type fits, and to
            // convert the new object's address to a U.
            const Utility::TypeInfo* declared = context.types != nullptr ? context.types->template TypeOf<U>() : nullptr;
            const Utility::TypeInfo* type = nullptr;
            // Any polymorphic field follows a tag naming a registered type that fits it,
            // also a concrete one that is written without a tag.
            if (declared != nullptr) {
                type = context.types->GetTypeIncludingFormerNames(name);
                // This test must come before the object is made, because the pointer conversion
                // below relies on the tagged type deriving from the declared one.
                if (type != nullptr && (!Utility::ReflectionUtility::InheritsOrImplements(*type, *declared) ||
                                        type->factory == nullptr || type->readJson == nullptr))
                    type = nullptr;
                // An ignored tag does not end the read: a concrete U is created and filled below,
                // while an abstract one ends up null.
                if (type == nullptr)
                    Log::Error("Type tag '" + name + "' ignored: it names no registered type that fits <" +
                                       declared->fullName + ">.");
            } else {
                Log::Error("Type tag '" + name + "' ignored: the type <" + TypeName<U>(context) +
                                   "> is not registered.");
            }
            if (type != nullptr) {
                std::shared_ptr<void> object = type->factory();
                type->readJson(object.get(), tree, context);
                // The new pointer shares ownership with object but points at its U part. The
                // original owner therefore still destroys it as the type it was created as,
                // whether or not U's address is the same.
                value = std::shared_ptr<U>(object, static_cast<U*>(Utility::ReflectionUtility::Cast(object.get(), *type, *declared)));
                return;
            }
        }
    }
    if constexpr (std::is_abstract_v<U>) {
        Log::Error("Cannot create an object of abstract type <" + TypeName<U>(context) + "> without a fitting type tag.");
        value.reset();
    } else {
        // The object is filled before it replaces the old one, so other holders of the old pointer
        // see no change. If the context is a patch, nested lists are still addressed by index and
        // the OnDeserialization hook is still left out.
        auto created = std::make_shared<U>();
        ReadTree(*created, tree, attributes, context);
        value = std::move(created);
    }
}

template <class T>
void JsonDeserializer::ReadSequence(T& value, const PropertyTree& tree, const FieldAttributes& attributes,
                                    JsonReadContext& context) {
    using E = ArrayElementType<T>;
    // A vector of bool hands out proxy objects instead of bool references, so its elements are
    // read into a local copy and written back.
    auto readElement = [&](auto&& slot, const PropertyTree::EntryView& entry) {
        if constexpr (std::is_same_v<E, bool>) {
            bool element = slot;
            ReadEntry(element, entry, attributes, context);
            slot = element;
        } else {
            ReadEntry(slot, entry, attributes, context);
        }
    };
    if (!context.patch) {
        // A fresh read takes the elements in order.
        if constexpr (IsVector<T>::value) {
            value.clear();
            value.reserve(tree.Count());
            tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
                value.emplace_back();
                readElement(value.back(), entry);
            });
        } else {
            // Tested before anything is cleared, so a tree with too many entries leaves the array
            // untouched. Fewer are fine: two entries for an array of four leave the last two at
            // their defaults.
            if (tree.Count() > value.size()) {
                Log::Error("Dynamic expansion of arrays is not supported through reflection. Array will not be updated!");
                return;
            }
            value = T{};
            std::size_t i = 0;
            tree.ForEachEntry([&](const PropertyTree::EntryView& entry) { readElement(value[i++], entry); });
        }
        return;
    }
    // A patch addresses elements by index.
    std::size_t highest = 0;
    bool any = false;
    bool refused = false;
    // This first pass only checks keys and finds the highest index, so one bad key refuses the
    // whole patch before any element has changed. Returning from the lambda skips just one entry,
    // hence the refused flag.
    tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
        if (refused) return;
        std::size_t index = 0;
        // Reading into an unsigned type refuses "-1", and the end test below refuses "1x".
        auto [end, error] = std::from_chars(entry.key.data(), entry.key.data() + entry.key.size(), index);
        if (error != std::errc() || end != entry.key.data() + entry.key.size()) {
            Log::Error("Patch key '" + std::string(entry.key) + "' is not an index of the list <" + TypeName<T>(context) +
                               ">. List will not be updated!");
            refused = true;
            return;
        }
        highest = std::max(highest, index);
        any = true;
    });
    if (refused || !any) return;
    if constexpr (IsVector<T>::value) {
        // A patch comes from outside: one stray index must not grow the list without bound.
        if (highest >= std::max(value.size(), MaxPatchedListLength)) {
            // Index 65535 is the highest a shorter list may grow to. A list that already holds
            // 70000 elements can still be patched up to index 69999.
            Log::Error("Patch index " + std::to_string(highest) + " is beyond the list limit of " +
                               std::to_string(MaxPatchedListLength) + " elements. List will not be updated!");
            return;
        }
        // Skipped positions get default elements: patching index 5 of a three-element list makes
        // it six long, with 3 and 4 at their defaults.
        if (value.size() <= highest) value.resize(highest + 1);
    } else if (value.size() <= highest) {
        Log::Error("Dynamic expansion of arrays is not supported through reflection. Array will not be updated!");
        return;
    }
    tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
        std::size_t index = 0;
        // The result needs no test here, because the first pass has accepted every key and the
        // size now covers the highest index.
        std::from_chars(entry.key.data(), entry.key.data() + entry.key.size(), index);
        readElement(value[index], entry);
    });
}

// The order of the branches matters: property trees and types with their own JSON form are caught
// before the container and record tests, which they might also meet.
template <class T>
void JsonDeserializer::ReadTree(T& value, const PropertyTree& tree, const FieldAttributes& attributes,
                                JsonReadContext& context) {
    if constexpr (IsOptional<T>::value) {
        // An optional that already holds a value is read into as it stands, so members missing
        // from the tree survive.
        if (!value) value.emplace();
        ReadTree(*value, tree, attributes, context);
    } else if constexpr (IsSharedPtr<T>::value) {
        using U = typename T::element_type;
        if constexpr (std::is_base_of_v<PropertyTree, U>) {
            if (context.patch && value) value->Update(tree);
            else value = tree.Clone();
        } else if constexpr (IsScalar<U>) {
            // A shared scalar can only come from a leaf. The tree is turned back into JSON for the
            // message, and the pointer is unchanged.
            ParseFailed(attributes.field, JsonParser::GetJsonFromPropertyTree(tree));
        } else {
            ReadPointerTree(value, tree, attributes, context);
        }
    } else if constexpr (std::is_base_of_v<PropertyTree, T>) {
        if (context.patch) value.Update(tree);
        else value = std::move(*tree.Clone());
    } else if constexpr (std::is_base_of_v<ICustomJsonSerialization, T>) {
        // The context is not passed on, so such a type cannot tell a patch from a fresh read.
        value.Deserialize(tree);
    } else if constexpr (IsOrderedDictionary<T>::value) {
        if (!context.patch) value.clear();
        // The dictionary's own attributes go along with each entry, so an error inside names the
        // field that holds the dictionary.
        tree.ForEachEntry([&](const PropertyTree::EntryView& entry) { ReadEntry(value.GetOrAdd(entry.key), entry, attributes, context); });
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        static_assert(IsKeyType<K>, "dictionary keys must be text, numbers, booleans, characters or enumerations");
        if (!context.patch) value.clear();
        tree.ForEachEntry([&](const PropertyTree::EntryView& entry) {
            K key{};
            // Character keys are written as their numeric code.
            if (!TryParseScalar(entry.key, IsCharacter<K>, key)) {
                // Only this entry is dropped; the others are still read.
                ParseFailed(attributes.field, entry.key);
                return;
            }
            // A missing key is added with a default value and then filled, while in a patch a
            // present one is updated from its current state.
            ReadEntry(value[key], entry, attributes, context);
        });
    } else if constexpr (Record<T>) {
        // A record needs named members, so a list is refused. An empty tree passes whatever its
        // layout and changes no field.
        if (tree.HasSequentialLayout() && !tree.Empty()) {
            Log::Error("Can't parse target sequential object to IList!");
            return;
        }
        ReadMembers(value, tree, context);
    } else if constexpr (IsListOrArray<T>) {
        ReadSequence(value, tree, attributes, context);
    } else if (tree.HasSequentialLayout()) {
        Log::Error("Can't parse target sequential object to IList!");
    } else {
        ParseFailed(attributes.field, JsonParser::GetJsonFromPropertyTree(tree));
    }
}

}  // namespace Lumora::Serialization::Json
