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

// Attribute lists and field bases are the type's own: the exact-type tag keeps
// a derived record from picking up its base's declarations.
template <class T>
concept HasFieldAttributes = requires { LumoraFieldAttributesOf(std::type_identity<T>{}); };

template <class T>
concept HasFieldsBase = requires { LumoraFieldsBaseOf(std::type_identity<T>{}); };

// A base (somewhere up the classes) declared a fields base.
template <class T>
concept InheritsFieldsBase = requires { LumoraInheritedFieldsBaseOf(static_cast<const T*>(nullptr)); };

// Converts to a pointer to T or to any of T's bases: called with it, the field
// list functions of T and of every base that lists fields are equally good,
// so the call is ambiguous exactly when some base lists fields too. Template
// arguments bring their classes' hidden friends into the look-up.
template <class T>
struct FieldsProbe {
    template <class X>
        requires std::is_base_of_v<X, T>
    operator const X*() const {
        return nullptr;
    }
};

// No base of T lists fields (T's own list is the only one reachable).
template <class T>
concept NoBaseListsFields = requires { EngineFieldsOf(FieldsProbe<T>{}); };

template <class T>
constexpr auto AttributeListOf() {
    if constexpr (HasFieldAttributes<T>) return LumoraFieldAttributesOf(std::type_identity<T>{});
    else return std::array<FieldAttributes, 0>{};
}

// Whether the type listed fields of its own (an empty list counts as its own);
// otherwise ENGINE_FIELDS lookup found a base's list.
template <class T>
constexpr bool DeclaresOwnFields() {
    if constexpr (!Engine::HasFields<T>) {
        return false;
    } else {
        using List = decltype(Engine::FieldsOf<T>());
        if constexpr (std::tuple_size_v<List> == 0) return true;
        else return std::is_same_v<typename std::tuple_element_t<0, List>::Class, T>;
    }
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
using FieldsBaseOf = std::remove_pointer_t<decltype(LumoraFieldsBaseOf(std::type_identity<T>{}))>;

// True when `Base`'s fields are reached from T: T is Base, or T's declared
// fields base chain passes through Base or a class derived from it.
template <class T, class Base>
constexpr bool FieldsChainReaches() {
    if constexpr (std::is_base_of_v<Base, T> && !Detail::DeclaresOwnFields<T>()) {
        return true;  // T uses the inherited list as its own
    } else if constexpr (std::is_same_v<T, Base>) {
        return true;
    } else if constexpr (Detail::HasFieldsBase<T>) {
        using Next = FieldsBaseOf<T>;
        return std::is_base_of_v<Base, Next> || FieldsChainReaches<Next, Base>();
    } else {
        return false;
    }
}

// Calls fn(field, attributes) for the type's own fields in order, then for
// those of its declared base, and so on.
template <class T, class Fn>
constexpr void ForEachFieldWithAttributes(Fn&& fn) {
    // A record with fields of its own under a base that declared a fields base
    // would silently lose that base's fields: it must declare its own.
    static_assert(!(Detail::DeclaresOwnFields<T>() && !Detail::HasFieldsBase<T> && Detail::InheritsFieldsBase<T>),
                  "this record lists its own fields but not its base's: add LUMORA_FIELDS_BASE(Type, Base)");
    // The same for a base that lists fields without declaring a base of its own.
    static_assert(!(Detail::DeclaresOwnFields<T>() && !Detail::HasFieldsBase<T> && !Detail::NoBaseListsFields<T>),
                  "this record lists its own fields but a base lists fields too: add LUMORA_FIELDS_BASE(Type, Base)");
    if constexpr (Engine::HasFields<T> && !Detail::DeclaresOwnFields<T>() && !Detail::HasFieldsBase<T>) {
        // A record that declares nothing is written as the base whose list it inherits.
        ForEachFieldWithAttributes<typename std::tuple_element_t<0, decltype(Engine::FieldsOf<T>())>::Class>(fn);
        return;
    }
    // An inherited list is the base's: with a declared base it comes from there.
    if constexpr (Engine::HasFields<T> && Detail::DeclaresOwnFields<T>()) {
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
    friend constexpr auto LumoraFieldAttributesOf(std::type_identity<Type>) {                 \
        return std::array<::Lumora::FieldAttributes, ENGINE_PP_NARG(__VA_ARGS__)>{__VA_ARGS__}; \
    }

// Inside a record: its base's fields are written after its own. A record
// deriving from one that declares this must declare it too when it lists
// fields of its own (a compile error says so).
#define LUMORA_FIELDS_BASE(Type, Base)                                            \
    friend Base* LumoraFieldsBaseOf(std::type_identity<Type>) { return nullptr; } \
    friend Base* LumoraInheritedFieldsBaseOf(const Type*) { return nullptr; }
