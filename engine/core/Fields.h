/*
 * Turns a macro's list of member names into a constexpr tuple of descriptors, which templates then
 * walk at compile time. ENGINE_FIELDS or ENGINE_FIELDS_OF defines an overload of EngineFieldsOf
 * for the record; the templates find it by argument-dependent lookup on a null pointer of that
 * type, so listing fields needs no object. The preprocessor macros below the namespace do the
 * repetition: they count the arguments, pick the ENGINE_FE_ macro of that number and turn each
 * name into one Field.
 */
#pragma once
// Field descriptors: a record lists its fields once, in declaration order, and
// every serializer, reflection helper and config node walks that one list.
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Engine {

// One entry of the list, tied to a record type and not to an object. It is an aggregate, which
// lets ENGINE_FIELD_ENTRY_ brace-initialise it in a constant expression. Since M differs between
// members, the descriptors have different types and are kept in a tuple, not an array.
template <class C, class M>
struct Field {
    using Class = C;
    using Type = M;
    // When made by the macro this views a string literal, so it may be kept after the descriptor
    // itself is gone.
    std::string_view name;
    // C++ has no pointer to a bit-field or to a reference member, so neither kind can be listed.
    M C::*member;

    // Overloaded on the constness of the record, so a walk over a const object hands out read-only
    // values.
    constexpr M& Of(C& object) const { return object.*member; }
    constexpr const M& Of(const C& object) const { return object.*member; }
};

// True for a type that declared its fields with ENGINE_FIELDS or ENGINE_FIELDS_OF.
template <class T>
concept HasFields = requires { EngineFieldsOf(static_cast<const T*>(nullptr)); };

// The null pointer only selects the overload and is never read through. A record that declares no
// list of its own but derives publicly from one that does gets the base's list; one with its own
// list gets just that, without the base's fields added.
template <HasFields T>
constexpr auto FieldsOf() { return EngineFieldsOf(static_cast<const T*>(nullptr)); }

// The call sits inside decltype and is not evaluated: the tuple's type alone gives the count. A
// record listing a, b, c yields 3, one declared without fields yields 0.
template <HasFields T>
constexpr std::size_t FieldCount() { return std::tuple_size_v<decltype(FieldsOf<T>())>; }

// Calls fn(field) for each descriptor in declaration order.
template <HasFields T, class Fn>
constexpr void ForEachField(Fn&& fn) {
    // The comma fold guarantees left-to-right calls, which keeps the listed order, and does
    // nothing for an empty tuple. Results of fn are dropped, so a walk cannot be stopped early. fn
    // must accept every descriptor type, as a generic lambda does, and must not keep a reference
    // to a descriptor: the tuple is a temporary that ends with this statement.
    std::apply([&](const auto&... field) { (fn(field), ...); }, FieldsOf<T>());
}

// Calls fn(name, value) for each field of an object in declaration order.
template <class T, class Fn>
    requires HasFields<std::remove_const_t<T>>
constexpr void ForEachFieldValue(T& object, Fn&& fn) {
    // The const is removed only to look up the list; object keeps its own constness. Values reach
    // fn as references to the members, so a callback that takes them by reference can write to a
    // non-const record.
    ForEachField<std::remove_const_t<T>>([&](const auto& field) { fn(field.name, field.Of(object)); });
}

}  // namespace Engine

// Forces one more scan of its argument, so that a __VA_ARGS__ handed on as a single piece is split
// at its commas again.
#define ENGINE_PP_EXPAND(x) x
// This step joins the caller's items and the appended numbers into one list before ENGINE_PP_ARG_N
// assigns places to them.
#define ENGINE_PP_NARG_(...) ENGINE_PP_EXPAND(ENGINE_PP_ARG_N(__VA_ARGS__))
// Skips 64 arguments and yields the 65th.
#define ENGINE_PP_ARG_N(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,_25,_26,_27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38,_39,_40,_41,_42,_43,_44,_45,_46,_47,_48,_49,_50,_51,_52,_53,_54,_55,_56,_57,_58,_59,_60,_61,_62,_63,_64,N,...) N
// Counts by shifting: each item pushes the descending numbers one place to the right, and the one
// landing in place 65 is the count. With a, b, c, place 65 is the 62nd number, which is 3. An
// empty list still counts as one empty argument and gives 1, which is why the ENGINE_FIELDS macros
// guard the call with __VA_OPT__.
#define ENGINE_PP_NARG(...) ENGINE_PP_NARG_(__VA_ARGS__,64,63,62,61,60,59,58,57,56,55,54,53,52,51,50,49,48,47,46,45,44,43,42,41,40,39,38,37,36,35,34,33,32,31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1)
// The ## operator pastes its operands as written, without expanding them first.
#define ENGINE_PP_CAT_(a, b) a##b
// The detour expands the arguments before pasting, so ENGINE_FE_ joins with the number that
// ENGINE_PP_NARG produces and not with the macro's name.
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_(a, b)
// A macro cannot call itself, so there is one per list length: each applies m to its first item
// and passes the rest to the one numbered below. This one ends the chain without a trailing comma,
// so the result can stand as the arguments of std::make_tuple.
#define ENGINE_FE_1(m, x) m(x)
#define ENGINE_FE_2(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_1(m, __VA_ARGS__))
#define ENGINE_FE_3(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_2(m, __VA_ARGS__))
#define ENGINE_FE_4(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_3(m, __VA_ARGS__))
#define ENGINE_FE_5(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_4(m, __VA_ARGS__))
#define ENGINE_FE_6(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_5(m, __VA_ARGS__))
#define ENGINE_FE_7(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_6(m, __VA_ARGS__))
#define ENGINE_FE_8(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_7(m, __VA_ARGS__))
#define ENGINE_FE_9(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_8(m, __VA_ARGS__))
#define ENGINE_FE_10(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_9(m, __VA_ARGS__))
#define ENGINE_FE_11(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_10(m, __VA_ARGS__))
#define ENGINE_FE_12(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_11(m, __VA_ARGS__))
#define ENGINE_FE_13(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_12(m, __VA_ARGS__))
#define ENGINE_FE_14(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_13(m, __VA_ARGS__))
#define ENGINE_FE_15(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_14(m, __VA_ARGS__))
#define ENGINE_FE_16(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_15(m, __VA_ARGS__))
#define ENGINE_FE_17(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_16(m, __VA_ARGS__))
#define ENGINE_FE_18(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_17(m, __VA_ARGS__))
#define ENGINE_FE_19(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_18(m, __VA_ARGS__))
#define ENGINE_FE_20(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_19(m, __VA_ARGS__))
#define ENGINE_FE_21(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_20(m, __VA_ARGS__))
#define ENGINE_FE_22(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_21(m, __VA_ARGS__))
#define ENGINE_FE_23(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_22(m, __VA_ARGS__))
#define ENGINE_FE_24(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_23(m, __VA_ARGS__))
#define ENGINE_FE_25(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_24(m, __VA_ARGS__))
#define ENGINE_FE_26(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_25(m, __VA_ARGS__))
#define ENGINE_FE_27(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_26(m, __VA_ARGS__))
#define ENGINE_FE_28(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_27(m, __VA_ARGS__))
#define ENGINE_FE_29(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_28(m, __VA_ARGS__))
#define ENGINE_FE_30(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_29(m, __VA_ARGS__))
#define ENGINE_FE_31(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_30(m, __VA_ARGS__))
#define ENGINE_FE_32(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_31(m, __VA_ARGS__))
#define ENGINE_FE_33(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_32(m, __VA_ARGS__))
#define ENGINE_FE_34(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_33(m, __VA_ARGS__))
#define ENGINE_FE_35(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_34(m, __VA_ARGS__))
#define ENGINE_FE_36(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_35(m, __VA_ARGS__))
#define ENGINE_FE_37(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_36(m, __VA_ARGS__))
#define ENGINE_FE_38(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_37(m, __VA_ARGS__))
#define ENGINE_FE_39(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_38(m, __VA_ARGS__))
#define ENGINE_FE_40(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_39(m, __VA_ARGS__))
#define ENGINE_FE_41(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_40(m, __VA_ARGS__))
#define ENGINE_FE_42(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_41(m, __VA_ARGS__))
#define ENGINE_FE_43(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_42(m, __VA_ARGS__))
#define ENGINE_FE_44(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_43(m, __VA_ARGS__))
#define ENGINE_FE_45(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_44(m, __VA_ARGS__))
#define ENGINE_FE_46(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_45(m, __VA_ARGS__))
#define ENGINE_FE_47(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_46(m, __VA_ARGS__))
#define ENGINE_FE_48(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_47(m, __VA_ARGS__))
#define ENGINE_FE_49(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_48(m, __VA_ARGS__))
#define ENGINE_FE_50(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_49(m, __VA_ARGS__))
#define ENGINE_FE_51(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_50(m, __VA_ARGS__))
#define ENGINE_FE_52(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_51(m, __VA_ARGS__))
#define ENGINE_FE_53(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_52(m, __VA_ARGS__))
#define ENGINE_FE_54(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_53(m, __VA_ARGS__))
#define ENGINE_FE_55(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_54(m, __VA_ARGS__))
#define ENGINE_FE_56(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_55(m, __VA_ARGS__))
#define ENGINE_FE_57(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_56(m, __VA_ARGS__))
#define ENGINE_FE_58(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_57(m, __VA_ARGS__))
#define ENGINE_FE_59(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_58(m, __VA_ARGS__))
#define ENGINE_FE_60(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_59(m, __VA_ARGS__))
#define ENGINE_FE_61(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_60(m, __VA_ARGS__))
#define ENGINE_FE_62(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_61(m, __VA_ARGS__))
#define ENGINE_FE_63(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_62(m, __VA_ARGS__))
// The longest list supported. Raising the limit takes further macros here as well as more
// placeholders in ENGINE_PP_ARG_N and higher numbers in ENGINE_PP_NARG, all in step.
#define ENGINE_FE_64(m, x, ...) m(x), ENGINE_PP_EXPAND(ENGINE_FE_63(m, __VA_ARGS__))
// ENGINE_FOR_EACH(m, a, b, c) expands to m(a), m(b), m(c); up to 64 items.
#define ENGINE_FOR_EACH(m, ...) ENGINE_PP_EXPAND(ENGINE_PP_CAT(ENGINE_FE_, ENGINE_PP_NARG(__VA_ARGS__))(m, __VA_ARGS__))

// Relies on the alias EngineSelf_ that the enclosing function sets up, because m receives nothing
// but the field. A float member speed becomes a Field holding "speed" and &EngineSelf_::speed, so
// renaming a member also changes the name its readers see. Through ENGINE_FIELDS the function is a
// friend and may list private members; through ENGINE_FIELDS_OF it has no such access.
#define ENGINE_FIELD_ENTRY_(f) ::Engine::Field<EngineSelf_, decltype(EngineSelf_::f)>{#f, &EngineSelf_::f}

// Inside a class: ENGINE_FIELDS(MyRecord, a, b, c) lists its fields in order;
// ENGINE_FIELDS(MyRecord) declares a record without fields.
#define ENGINE_FIELDS(Type, ...)                                              \
    friend constexpr auto EngineFieldsOf(const Type*) {                       \
        using EngineSelf_ [[maybe_unused]] = Type;                            \
        return std::make_tuple(__VA_OPT__(ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY_, __VA_ARGS__))); \
    }

// At namespace scope of the type, for records that cannot be edited.
#define ENGINE_FIELDS_OF(Type, ...)                                           \
    inline constexpr auto EngineFieldsOf(const Type*) {                       \
        using EngineSelf_ [[maybe_unused]] = Type;                            \
        return std::make_tuple(__VA_OPT__(ENGINE_FOR_EACH(ENGINE_FIELD_ENTRY_, __VA_ARGS__))); \
    }
