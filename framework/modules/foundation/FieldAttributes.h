#pragma once
// Per-field attributes on top of the engine's field descriptors. A record lists
// its fields once with ENGINE_FIELDS and, where needed, their attributes with
// LUMORA_FIELD_ATTRIBUTES; the reflection utility, the configuration nodes and
// the JSON serializer all read these two lists.
//
//   struct Offer {
//       int price = 0;
//       Kind kind = Kind::Cash;
//       ENGINE_FIELDS(Offer, price, kind)
//       LUMORA_FIELD_ATTRIBUTES(Offer, Lumora::Attr("price").As("cost"), Lumora::Attr("kind").AsString())
//   };
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Fields.h"

namespace Lumora {

struct FieldAttributes {
    std::string_view field;
    std::string_view alias;              // the JSON key written instead of the field name
    bool asString = false;               // number, boolean, character or enumeration written as quoted text
    bool dontSerialize = false;          // never written nor read
    bool encodeInstanceType = false;     // always record the runtime type
    bool dontSerializeToConfig = false;  // not filled from configuration

    constexpr FieldAttributes As(std::string_view jsonKey) const {
        FieldAttributes a = *this;
        a.alias = jsonKey;
        return a;
    }
    constexpr FieldAttributes AsString() const {
        FieldAttributes a = *this;
        a.asString = true;
        return a;
    }
    constexpr FieldAttributes DontSerialize() const {
        FieldAttributes a = *this;
        a.dontSerialize = true;
        return a;
    }
    constexpr FieldAttributes EncodeInstanceType() const {
        FieldAttributes a = *this;
        a.encodeInstanceType = true;
        return a;
    }
    constexpr FieldAttributes DontSerializeToConfig() const {
        FieldAttributes a = *this;
        a.dontSerializeToConfig = true;
        return a;
    }
    // The key this field is written under.
    constexpr std::string_view JsonKey() const { return alias.empty() ? field : alias; }
};

constexpr FieldAttributes Attr(std::string_view field) {
    FieldAttributes a{};
    a.field = field;
    return a;
}

namespace Detail {

template <class T>
concept HasFieldAttributes = requires { LumoraFieldAttributesOf(static_cast<const T*>(nullptr)); };

template <class T>
concept HasFieldsBase = requires { LumoraFieldsBaseOf(static_cast<const T*>(nullptr)); };

template <class T>
constexpr auto AttributeListOf() {
    if constexpr (HasFieldAttributes<T>) return LumoraFieldAttributesOf(static_cast<const T*>(nullptr));
    else return std::array<FieldAttributes, 0>{};
}

// Attributes of each declared field, by field index.
template <class T>
constexpr auto BuildFieldAttributes() {
    constexpr auto fields = Engine::FieldsOf<T>();
    constexpr auto list = AttributeListOf<T>();
    constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
    std::array<FieldAttributes, count> result{};
    std::size_t named = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((result[I].field = std::get<I>(fields).name), ...);
    }(std::make_index_sequence<count>{});
    for (const FieldAttributes& a : list) {
        for (auto& r : result) {
            if (r.field == a.field) {
                r = a;
                ++named;
            }
        }
    }
    if (named != list.size()) throw "LUMORA_FIELD_ATTRIBUTES names a field that ENGINE_FIELDS does not list";
    return result;
}

template <class T>
inline constexpr auto fieldAttributes = BuildFieldAttributes<T>();

}  // namespace Detail

// The record whose fields follow this type's own (its serialisable base).
template <class T>
using FieldsBaseOf = std::remove_pointer_t<decltype(LumoraFieldsBaseOf(static_cast<const T*>(nullptr)))>;

// Calls fn(field, attributes) for the type's own fields in order, then for
// those of its declared base, and so on.
template <class T, class Fn>
constexpr void ForEachFieldWithAttributes(Fn&& fn) {
    if constexpr (Engine::HasFields<T>) {
        constexpr auto fields = Engine::FieldsOf<T>();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (fn(std::get<I>(fields), Detail::fieldAttributes<T>[I]), ...);
        }(std::make_index_sequence<std::tuple_size_v<decltype(fields)>>{});
    }
    if constexpr (Detail::HasFieldsBase<T>) ForEachFieldWithAttributes<FieldsBaseOf<T>>(fn);
}

// A record that can be written field by field.
template <class T>
concept Record = Engine::HasFields<T> || Detail::HasFieldsBase<T>;

}  // namespace Lumora

// Inside a record, after ENGINE_FIELDS: attributes of some of its fields.
#define LUMORA_FIELD_ATTRIBUTES(Type, ...)                                                    \
    friend constexpr auto LumoraFieldAttributesOf(const Type*) {                              \
        return std::array<::Lumora::FieldAttributes, ENGINE_PP_NARG(__VA_ARGS__)>{__VA_ARGS__}; \
    }

// Inside a record: its base's fields are written after its own.
#define LUMORA_FIELDS_BASE(Type, Base) \
    friend Base* LumoraFieldsBaseOf(const Type*) { return nullptr; }
