/*
 * Turns C++ values into JSON text by choosing a branch from the static type at compile time and
 * appending to one shared string. Records go through WriteRecord and WriteMembers, which call
 * Write again for each field, so nesting in the data becomes recursion here. Shared pointers may
 * leave the static type and continue through the writer registered for the runtime type. The
 * context travels through the recursion, and its comma flag belongs to the innermost open object,
 * so code that opens an object or list saves the flag and restores it afterwards.
 */
#pragma once
// Writes objects as JSON over their field descriptors.
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/modules/foundation/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/NumberFormat.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/ICustomJsonSerialization.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonTypeTraits.h"
#include "framework/modules/json_serializer/JsonUtility.h"

namespace Lumora::Serialization::Json {

// When written, this is the first member of the object, ahead of its fields.
inline constexpr std::string_view EncodedTypeKey = "core_InstanceType";
inline constexpr std::string_view EncodedValueKey = "core_InstanceValue";

// Holds the output by reference, so the string must outlive the context. One context serves a
// whole nested write.
struct JsonWriteContext {
    std::string& out;
    // Resolves runtime types of polymorphic values; without it they are written as null.
    const Utility::ReflectionUtility* types = nullptr;
    // True when the next member of the open object needs a ',' before it.
    bool pendingComma = false;
};

class JsonSerializer {
public:
    // The attributes describe a field and pass through optionals, pointers, lists and dictionaries
    // to the values inside: asString on a list of numbers quotes each number. Members of a nested
    // record use their own attributes instead.
    template <class T>
    static void Write(const T& value, JsonWriteContext& context, const FieldAttributes& attributes = {});

    // Writes the members of a record into an object already opened.
    template <class T>
    static void WriteMembers(const T& value, JsonWriteContext& context);

    // A null tag writes the record without a type member.
    template <class T>
    static void WriteRecord(const T& value, JsonWriteContext& context, const Utility::TypeInfo* tag);

private:
    static void AppendQuoted(std::string_view text, std::string& out) {
        out += '"';
        JsonUtility::AppendEscaped(text, out);
        out += '"';
    }

    template <class N>
    static void AppendNumber(N value, std::string& out) {
        if constexpr (std::is_floating_point_v<N>) {
            out += Engine::TextFormat::RoundTrip(value);
        } else {
            // The longest 64-bit integer takes 20 characters with its sign, so the conversion
            // cannot run out of room and its error code needs no check.
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, result.ptr);
        }
    }

    // The text form of a dictionary key.
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_same_v<K, bool>) {
            // Needs its own branch because std::to_chars does not accept bool.
            return key ? "true" : "false";
        } else if constexpr (IsCharacter<K>) {
            // As its numeric code: any character, quotes and controls included, stays a plain key.
            return std::to_string(static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<K>>(key)));
        } else if constexpr (std::is_enum_v<K>) {
            // An enumeration value without a name falls back to its underlying number, so the key
            // is still written.
            if (auto name = EnumName(key)) return std::string(*name);
            return KeyText(static_cast<std::underlying_type_t<K>>(key));
        } else {
            std::string out;
            AppendNumber(key, out);
            return out;
        }
    }

    template <class U>
    static void WritePointer(const std::shared_ptr<U>& value, JsonWriteContext& context, const FieldAttributes& attributes);
};

// The caller has written the opening brace and set pendingComma: false for an empty object, true
// if a member such as the type tag is already there.
template <class T>
void JsonSerializer::WriteMembers(const T& value, JsonWriteContext& context) {
    ForEachFieldWithAttributes<T>([&](const auto& field, const FieldAttributes& attributes) {
        // Must come before the comma handling, or a skipped field would leave a stray comma
        // behind.
        if (attributes.dontSerialize) return;
        if (context.pendingComma) context.out += ',';
        context.pendingComma = true;
        AppendQuoted(attributes.JsonKey(), context.out);
        context.out += ':';
        Write(field.Of(value), context, attributes);
    });
}

template <class T>
void JsonSerializer::WriteRecord(const T& value, JsonWriteContext& context, const Utility::TypeInfo* tag) {
    context.out += '{';
    // Writing {"a":{"b":1},"c":2} enters the inner object with the flag true. Clearing it keeps a
    // comma from preceding "b", and restoring it puts the one before "c".
    const bool outerComma = context.pendingComma;
    context.pendingComma = false;
    if (tag != nullptr) {
        AppendQuoted(EncodedTypeKey, context.out);
        context.out += ':';
        AppendQuoted(tag->AssemblyQualifiedName(), context.out);
        context.pendingComma = true;
    }
    WriteMembers(value, context);
    context.pendingComma = outerComma;
    context.out += '}';
}

// An untagged object whose runtime type is U goes straight to Write. A tagged or derived one needs
// the registered descriptor, whose writeJson supplies the fields while the braces, tag and comma
// flag are handled here.
template <class U>
void JsonSerializer::WritePointer(const std::shared_ptr<U>& value, JsonWriteContext& context,
                                  const FieldAttributes& attributes) {
    if (!value) {
        context.out += "null";
        return;
    }
    if constexpr (std::is_polymorphic_v<U>) {
        const std::type_info& runtime = typeid(*value);
        const bool tagged = NeedsTypeTag<U>(attributes);
        if (tagged || runtime != typeid(U)) {
            const Utility::TypeInfo* type = context.types != nullptr ? context.types->TypeOf(runtime) : nullptr;
            if (type == nullptr || type->writeJson == nullptr) {
                if constexpr (!std::is_abstract_v<U>) {
                    // Without the runtime type's descriptor the declared type's fields still serve.
                    if (!tagged) {
                        // Fields that only the derived type has are left out of the text on this
                        // path.
                        Write(*value, context, attributes);
                        return;
                    }
                }
                // Reached when the tag is required but cannot be named, or when U is abstract and
                // has no complete form to fall back on.
                Log::Error("Unable to serialize an object of unregistered type " +
                                   Utility::ReflectionUtility::DisplayName(runtime, nullptr) + "; null written.");
                context.out += "null";
                return;
            }
            // The runtime type's fields; the tag only where the field asks for one.
            context.out += '{';
            const bool outerComma = context.pendingComma;
            context.pendingComma = false;
            if (tagged) {
                AppendQuoted(EncodedTypeKey, context.out);
                context.out += ':';
                AppendQuoted(type->AssemblyQualifiedName(), context.out);
                context.pendingComma = true;
            }
            // The cast to const void* yields the address of the most derived object, which can
            // differ from value.get() under multiple inheritance. writeJson receives an untyped
            // pointer, so it must be the address that matches the runtime type.
            type->writeJson(dynamic_cast<const void*>(value.get()), context);
            context.pendingComma = outerComma;
            context.out += '}';
            return;
        }
    }
    // An abstract U never gets here with an object: its runtime type always differs from U, so the
    // block above has returned. The guard only keeps Write from being instantiated for it.
    if constexpr (!std::is_abstract_v<U>) Write(*value, context, attributes);
}

// The first matching branch wins, so order matters: bool, characters and floating-point types are
// also arithmetic and must be tested before the general number branch.
template <class T>
void JsonSerializer::Write(const T& value, JsonWriteContext& context, const FieldAttributes& attributes) {
    std::string& out = context.out;
    if constexpr (IsOptional<T>::value) {
        if (!value) out += "null";
        else Write(*value, context, attributes);
    } else if constexpr (IsSharedPtr<T>::value) {
        WritePointer(value, context, attributes);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendQuoted(value, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += attributes.asString ? (value ? "\"true\"" : "\"false\"") : (value ? "true" : "false");
    } else if constexpr (IsCharacter<T>) {
        if (attributes.asString) out += '"';
        // Going through the unsigned type first avoids sign extension: a signed char of -1 becomes
        // 255, not 4294967295. 'A' is written as 65.
        AppendNumber(static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value)), out);
        if (attributes.asString) out += '"';
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no notation for NaN or infinity. The null stays unquoted even when asString is
        // set.
        if (!std::isfinite(value)) {
            Log::Warning("A floating-point value that is not finite is written as null.");
            out += "null";
            return;
        }
        if (attributes.asString) out += '"';
        AppendNumber(value, out);
        if (attributes.asString) out += '"';
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (attributes.asString) out += '"';
        AppendNumber(value, out);
        if (attributes.asString) out += '"';
    } else if constexpr (std::is_enum_v<T>) {
        // With asString the name is written, or the quoted number if the value has no name.
        if (attributes.asString) AppendQuoted(KeyText(value), out);
        else AppendNumber(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        AppendQuoted(Engine::TextFormat::FormatSortable(value), out);
    } else if constexpr (std::is_same_v<T, Engine::TimeSpan>) {
        AppendQuoted(Engine::TextFormat::FormatTimeSpan(value), out);
    } else if constexpr (std::is_base_of_v<PropertyTree, T>) {
        // A tree is written without the field's attributes or the type registry, since only the
        // output string is passed on.
        JsonParser::WriteTree(value, out);
    } else if constexpr (std::is_base_of_v<ICustomJsonSerialization, T>) {
        auto tree = value.Serialize();
        if (tree) JsonParser::WriteTree(*tree, out);
        else out += "null";
    } else if constexpr (IsOrderedDictionary<T>::value) {
        out += '{';
        bool first = true;
        // Commas between entries come from the local first flag. The context's flag is cleared for
        // each item, so without the restore an enclosing record would lose the comma before its
        // next member.
        const bool outerComma = context.pendingComma;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendQuoted(key, out);
            out += ':';
            context.pendingComma = false;
            Write(item, context, attributes);
        }
        context.pendingComma = outerComma;
        out += '}';
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        // KeyText must be able to turn the key into text, because JSON object keys are strings.
        static_assert(IsKeyType<K>, "dictionary keys must be text, numbers, booleans, characters or enumerations");
        out += '{';
        bool first = true;
        const bool outerComma = context.pendingComma;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendQuoted(KeyText(key), out);
            out += ':';
            context.pendingComma = false;
            Write(item, context, attributes);
        }
        context.pendingComma = outerComma;
        out += '}';
    } else if constexpr (Record<T>) {
        const Utility::TypeInfo* tag = nullptr;
        if constexpr (EncodesInstanceType<T>) {
            // If no registered type is found, the error is logged and the record is still written,
            // only without its type member.
            tag = context.types != nullptr ? context.types->template TypeOf<T>() : nullptr;
            if (tag == nullptr)
                Log::Error("No registered type to record for " + Utility::ReflectionUtility::DisplayName(typeid(T), nullptr));
        }
        WriteRecord(value, context, tag);
    } else if constexpr (IsListOrArray<T>) {
        out += '[';
        bool first = true;
        const bool outerComma = context.pendingComma;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            context.pendingComma = false;
            // Naming the element type makes Write choose its branch by that type even where the
            // iterator yields a proxy object.
            Write(static_cast<const ArrayElementType<T>&>(item), context, attributes);
        }
        context.pendingComma = outerComma;
        out += ']';
    } else {
        // The condition depends on T, so it fails only when Write is instantiated for a type no
        // branch accepts, not whenever the header is included.
        static_assert(sizeof(T) == 0, "this type cannot be written as JSON");
    }
}

}  // namespace Lumora::Serialization::Json
