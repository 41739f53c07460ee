#pragma once
// Compile-time classification of the value types the framework serializer knows.
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/time/DateTime.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/OrderedDictionary.h"

namespace Lumora::Serialization::Json {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// Text keys in the order they were added (an object's member order kept).
template <class T>
struct IsOrderedDictionary : std::false_type {};
template <class V>
struct IsOrderedDictionary<Utility::OrderedDictionary<V>> : std::true_type {};

// A list or fixed array, and its element type.
template <class T>
inline constexpr bool IsListOrArray = IsVector<T>::value || IsStdArray<T>::value;
template <class T>
using ArrayElementType = typename T::value_type;
template <class T>
inline constexpr bool IsDictionary = IsMap<T>::value;

template <class T>
inline constexpr bool IsCharacter = std::is_same_v<T, char> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;
template <class T>
inline constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !IsCharacter<T>;

// Types that may be a dictionary key: text, numbers, booleans, characters, enumerations.
template <class T>
inline constexpr bool IsKeyType = std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                  IsCharacter<T>;

// Enumerations that listed their names with LUMORA_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { LumoraEnumNames(E{}); };

template <class E>
std::optional<std::string_view> EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& [v, name] : LumoraEnumNames(E{}))
            if (v == value) return name;
    }
    return std::nullopt;
}

template <class E>
bool EnumFromName(std::string_view name, E& out) {
    if constexpr (NamedEnum<E>) {
        for (const auto& [v, n] : LumoraEnumNames(E{}))
            if (n == name) {
                out = v;
                return true;
            }
    }
    return false;
}

// Types that carry LUMORA_ENCODE_INSTANCE_TYPE: their runtime type is always recorded.
template <class T>
concept EncodesInstanceType = requires { LumoraEncodeInstanceTypeOf(static_cast<const T*>(nullptr)); };

// A pointer field needs the type tag: its declared type cannot be created
// itself, or it asks for the tag.
template <class U>
constexpr bool NeedsTypeTag(const FieldAttributes& attributes) {
    return std::is_abstract_v<U> || EncodesInstanceType<U> || attributes.encodeInstanceType;
}

}  // namespace Lumora::Serialization::Json

// At namespace scope of an enumeration: its names, for texts and name parsing.
#define LUMORA_ENUM_ENTRY_(x) ::std::pair<LumoraEnumSelf_, ::std::string_view>{LumoraEnumSelf_::x, #x}
#define LUMORA_ENUM(Type, ...)                                                                         \
    [[maybe_unused]] inline constexpr auto LumoraEnumNames(Type) {                                     \
        using LumoraEnumSelf_ = Type;                                                                  \
        return ::std::array{ENGINE_FOR_EACH(LUMORA_ENUM_ENTRY_, __VA_ARGS__)};                         \
    }

// Inside a record: its runtime type is always written as "core_InstanceType".
#define LUMORA_ENCODE_INSTANCE_TYPE(Type) \
    friend constexpr bool LumoraEncodeInstanceTypeOf(const Type*) { return true; }
