#pragma once
// Record serializer: a record that lists its fields with ENGINE_FIELDS is
// written with member names as keys in declaration order and read back into an
// existing instance (missing keys keep their value, unknown keys are ignored).
//
// Supported values: bool, every integer type (64-bit exact), enumerations (as
// their number), float and double (shortest round-trip text), std::string,
// std::vector of any supported value, and nested records.
#include "engine/core/Fields.h"
#include "engine/json/JsonResult.h"
#include "engine/json/JsonText.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Json {
namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Collects errors with the path of the value that caused them ("a.b[2].c").
class ReadContext {
public:
    explicit ReadContext(bool partial = false) : partial_(partial) {}
    bool partial() const { return partial_; }
    void Error(std::string_view what, const Tree& found);
    void PushField(std::string_view name);
    void PushIndex(std::size_t index);
    void Pop(std::size_t size) { path_.resize(size); }
    std::size_t PathSize() const { return path_.size(); }
    JsonResult Result() const;

private:
    static constexpr std::size_t kMaxReported = 8;
    std::string path_;
    std::string errors_;
    std::size_t count_ = 0;
    bool partial_ = false;
};

template <class T>
Tree ToTreeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Tree(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Tree(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Tree(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Tree(FloatAsTreeNumber(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Tree(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Tree(value);
    } else if constexpr (IsVector<T>::value) {
        Tree list = Tree::array();
        for (const auto& item : value) list.push_back(ToTreeValue<typename T::value_type>(item));
        return list;
    } else if constexpr (HasFields<T>) {
        Tree object = Tree::object();
        ForEachField<T>([&](const auto& field) { object[std::string(field.name)] = ToTreeValue(field.Of(value)); });
        return object;
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be written as JSON: add ENGINE_FIELDS or use a supported type");
    }
}

template <class I>
bool ReadInteger(const Tree& tree, I& value, ReadContext& context) {
    if (!tree.is_number_integer()) {
        context.Error("expected an integer", tree);
        return false;
    }
    if (tree.is_number_unsigned()) {
        auto number = tree.get<std::uint64_t>();
        if (!std::in_range<I>(number)) {
            context.Error("integer out of range", tree);
            return false;
        }
        value = static_cast<I>(number);
    } else {
        auto number = tree.get<std::int64_t>();
        if (!std::in_range<I>(number)) {
            context.Error("integer out of range", tree);
            return false;
        }
        value = static_cast<I>(number);
    }
    return true;
}

template <class F>
bool ReadFloating(const Tree& tree, F& value, ReadContext& context) {
    if (tree.is_null()) {  // how a non-finite number was written
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (!tree.is_number()) {
        context.Error("expected a number", tree);
        return false;
    }
    double number = tree.get<double>();
    // A float takes every double that rounds to a finite float: up to half an
    // ulp past its largest value (the midpoint itself rounds to infinity).
    constexpr double limit = std::is_same_v<F, float> ? 0x1.ffffffp+127 : std::numeric_limits<double>::infinity();
    if (std::isfinite(number) && std::fabs(number) >= limit) {
        context.Error("number out of range", tree);
        return false;
    }
    value = static_cast<F>(number);
    return true;
}

// Reads `tree` into `value`. Nested records take every field that reads
// cleanly; a list is replaced only when all its items read cleanly, except
// that a partial read keeps a list of records with each record's clean fields
// (dropping the whole list would lose every good entry for one bad field).
// Returns false when anything inside failed.
template <class T>
bool FromTreeValue(const Tree& tree, T& value, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!tree.is_boolean()) {
            context.Error("expected a boolean", tree);
            return false;
        }
        value = tree.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(tree, number, context)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(tree, value, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(tree, value, context);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!tree.is_string()) {
            context.Error("expected a string", tree);
            return false;
        }
        value = tree.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!tree.is_array()) {
            context.Error("expected a list", tree);
            return false;
        }
        T items;
        items.reserve(tree.size());
        bool ok = true;
        std::size_t index = 0;
        for (const auto& element : tree) {
            auto mark = context.PathSize();
            context.PushIndex(index++);
            typename T::value_type item{};
            ok = FromTreeValue(element, item, context) && ok;
            items.push_back(std::move(item));
            context.Pop(mark);
        }
        if (ok || (context.partial() && HasFields<typename T::value_type>)) value = std::move(items);
        return ok;
    } else if constexpr (HasFields<T>) {
        if (!tree.is_object()) {
            context.Error("expected an object", tree);
            return false;
        }
        bool ok = true;
        ForEachField<T>([&](const auto& field) {
            auto found = tree.find(field.name);
            if (found == tree.end()) return;
            auto mark = context.PathSize();
            context.PushField(field.name);
            ok = FromTreeValue(*found, field.Of(value), context) && ok;
            context.Pop(mark);
        });
        return ok;
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be read from JSON: add ENGINE_FIELDS or use a supported type");
    }
}

}  // namespace Detail

// The tree of a record (or of any supported value), keys in declaration order.
template <class T>
Tree ToTree(const T& value) {
    return Detail::ToTreeValue(value);
}

// Reads a tree into an existing value. With AllOrNothing (the default) any
// error leaves `value` unchanged; with Partial the clean fields are applied.
template <class T>
JsonResult FromTree(const Tree& tree, T& value, ApplyMode mode = ApplyMode::AllOrNothing) {
    Detail::ReadContext context(mode == ApplyMode::Partial);
    if (mode == ApplyMode::Partial) {
        Detail::FromTreeValue(tree, value, context);
    } else {
        T copy = value;
        if (Detail::FromTreeValue(tree, copy, context)) value = std::move(copy);
    }
    return context.Result();
}

// Compact JSON text of a record.
template <class T>
std::string ToJson(const T& value) {
    return Dump(ToTree(value));
}

// Reads JSON text into an existing record; broken text is an error and
// changes nothing, whatever the mode.
template <class T>
JsonResult FromJson(std::string_view text, T& value, ApplyMode mode = ApplyMode::AllOrNothing) {
    Tree tree;
    if (auto parsed = Parse(text, tree); !parsed) return parsed;
    return FromTree(tree, value, mode);
}

}  // namespace Engine::Json
