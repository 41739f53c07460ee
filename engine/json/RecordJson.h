#pragma once
// Record serializer: a record that lists its fields with ENGINE_FIELDS is
// written with member names as keys in declaration order and read back into an
// existing instance (missing keys keep their value, unknown keys are ignored).
//
// Supported values: bool, every integer type (64-bit exact), enumerations (as
// their number), float and double (shortest round-trip text), std::string,
// std::vector of any supported value, and nested records.
//
// Both directions work straight on text in one pass: the writer appends from
// the field descriptors, the reader parses into the record as it goes. A value
// that does not fit its field (wrong kind, out of range, null for a number,
// nested deeper than 512 levels) costs only that field; broken text costs the
// whole read.
#include "engine/core/Fields.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonResult.h"
#include "engine/json/JsonText.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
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
    void Error(std::string_view what, std::string_view found);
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

// --- writing ---------------------------------------------------------------

template <class T>
void WriteValue(const T& value, std::string& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_integral_v<T>) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    } else if constexpr (std::is_same_v<T, float>) {
        // The float's own shortest text is the text of the double that prints
        // like it, as the tree printer writes it.
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
        out += text;
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
    } else if constexpr (std::is_same_v<T, double>) {
        AppendNumber(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(value, out);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            WriteValue<typename T::value_type>(item, out);
        }
        out += ']';
    } else if constexpr (HasFields<T>) {
        out += '{';
        bool first = true;
        ForEachField<T>([&](const auto& field) {
            if (!first) out += ',';
            first = false;
            AppendString(field.name, out);
            out += ':';
            WriteValue(field.Of(value), out);
        });
        out += '}';
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be written as JSON: add ENGINE_FIELDS or use a supported type");
    }
}

// --- reading ---------------------------------------------------------------

// The value in the text does not fit: report it, pass over it, and let the
// field take its fallback when there is one.
template <class T>
bool Mismatch(JsonReader& reader, T& value, const T* fallback, ReadContext& context, std::string_view what) {
    context.Error(what, JsonReader::KindName(reader.Peek()));
    reader.SkipValue();
    if (fallback) value = *fallback;
    return false;
}

template <class I>
bool ReadInteger(JsonReader& reader, I& value, const I* fallback, ReadContext& context) {
    if (reader.Peek() != JsonReader::Kind::Number) return Mismatch(reader, value, fallback, context, "expected an integer");
    JsonReader::Number number;
    if (!reader.ReadNumber(number)) return false;
    bool fits = false;
    if (number.type == JsonReader::Number::Signed) {
        fits = std::in_range<I>(number.integer);
        if (fits) value = static_cast<I>(number.integer);
    } else if (number.type == JsonReader::Number::Unsigned) {
        fits = std::in_range<I>(number.unsignedInteger);
        if (fits) value = static_cast<I>(number.unsignedInteger);
    } else {
        context.Error("expected an integer", "number");
        if (fallback) value = *fallback;
        return false;
    }
    if (!fits) {
        context.Error("integer out of range", "number");
        if (fallback) value = *fallback;
    }
    return fits;
}

// A null (how a non-finite number is written) or a number too large for the
// type is damage: the field keeps or takes its fallback.
template <class F>
bool ReadFloating(JsonReader& reader, F& value, const F* fallback, ReadContext& context) {
    if (reader.Peek() != JsonReader::Kind::Number) return Mismatch(reader, value, fallback, context, "expected a number");
    JsonReader::Number number;
    if (!reader.ReadNumber(number)) return false;
    const double d = number.AsDouble();
    // A float takes every double that rounds to a finite float: up to half an
    // ulp past its largest value (the midpoint itself rounds to infinity).
    constexpr double limit = std::is_same_v<F, float> ? 0x1.ffffffp+127 : std::numeric_limits<double>::infinity();
    if (number.type == JsonReader::Number::OutOfRange || !std::isfinite(d) || std::fabs(d) >= limit) {
        context.Error("number out of range", "number");
        if (fallback) value = *fallback;
        return false;
    }
    value = static_cast<F>(d);
    return true;
}

// Reading runs through one compiled path per kind of value: a record type
// adds only a table of its fields (name, where the member lies, how its kind
// reads), so the code that reads a record is not expanded again for each
// record type in each file that reads one.
//
// Reads the next value into the object at `value`. Nested records take every
// field that reads cleanly; a list is replaced only when all its items read
// cleanly, except that a partial read keeps a list of records with each
// record's clean fields (dropping the whole list would lose every good entry
// for one bad field). A value that does not fit takes `fallback` (the same
// place in another record) when given, else stays as it was. Returns false
// when anything inside failed; a syntax error also stops `reader`.
using ReadFn = bool (*)(JsonReader& reader, void* value, const void* fallback, ReadContext& context);
using AssignFn = void (*)(void* value, const void* from);

struct FieldReader {
    std::string_view name;
    void* (*at)(void* record);  // the member within a record
    ReadFn read;
};

struct RecordReader {
    const FieldReader* fields;
    std::size_t count;
    AssignFn assign;
};

struct ListReader {
    // Reads item `index` and appends it to `items` (fallbackList may be null).
    bool (*readItem)(JsonReader& reader, void* items, const void* fallbackList, std::size_t index, ReadContext& context);
    bool itemIsRecord;
    void (*take)(void* value, void* items);
    AssignFn assign;
};

bool ReadRecordWith(JsonReader& reader, void* value, const void* fallback, ReadContext& context, const RecordReader& record);
bool ReadListWith(JsonReader& reader, void* value, const void* fallback, ReadContext& context, void* items,
                  const ListReader& list);
bool ReadBooleanValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context);
bool ReadStringValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context);

template <class I>
bool ReadIntegerValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    return ReadInteger(reader, *static_cast<I*>(value), static_cast<const I*>(fallback), context);
}

template <class F>
bool ReadFloatingValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    return ReadFloating(reader, *static_cast<F*>(value), static_cast<const F*>(fallback), context);
}

// Compiled once in RecordJson.cpp for the usual integer and floating types.
#define ENGINE_JSON_READ_KINDS_(X)                                                                            \
    X(ReadIntegerValue, signed char) X(ReadIntegerValue, unsigned char)                                         \
    X(ReadIntegerValue, short) X(ReadIntegerValue, unsigned short) X(ReadIntegerValue, int)                   \
    X(ReadIntegerValue, unsigned) X(ReadIntegerValue, long) X(ReadIntegerValue, unsigned long)                \
    X(ReadIntegerValue, long long) X(ReadIntegerValue, unsigned long long) X(ReadFloatingValue, float)        \
    X(ReadFloatingValue, double)
#define ENGINE_JSON_EXTERN_READ_(fn, type) \
    extern template bool fn<type>(JsonReader&, void*, const void*, ReadContext&);
ENGINE_JSON_READ_KINDS_(ENGINE_JSON_EXTERN_READ_)
#undef ENGINE_JSON_EXTERN_READ_

template <class T>
constexpr ReadFn ReaderOf();

template <class T>
void AssignValue(void* value, const void* from) {
    *static_cast<T*>(value) = *static_cast<const T*>(from);
}

template <class T>
bool ReadEnumValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    using U = std::underlying_type_t<T>;
    T& target = *static_cast<T*>(value);
    const T* other = static_cast<const T*>(fallback);
    U number = static_cast<U>(target);
    const U fallbackNumber = other ? static_cast<U>(*other) : U{};
    const bool ok = ReaderOf<U>()(reader, &number, other ? &fallbackNumber : nullptr, context);
    target = static_cast<T>(number);
    return ok;
}

template <class V>
bool ReadListItem(JsonReader& reader, void* items, const void* fallbackList, std::size_t index, ReadContext& context) {
    using Item = typename V::value_type;
    const V* fallback = static_cast<const V*>(fallbackList);
    Item item{};
    const Item* itemFallback = fallback && index < fallback->size() ? &(*fallback)[index] : nullptr;
    const bool ok = ReaderOf<Item>()(reader, &item, itemFallback, context);
    static_cast<V*>(items)->push_back(std::move(item));
    return ok;
}

template <class V>
void TakeList(void* value, void* items) {
    *static_cast<V*>(value) = std::move(*static_cast<V*>(items));
}

template <class V>
bool ReadListValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    static constexpr ListReader list{&ReadListItem<V>, HasFields<typename V::value_type>, &TakeList<V>, &AssignValue<V>};
    V items;
    return ReadListWith(reader, value, fallback, context, &items, list);
}

template <class T, std::size_t I>
void* FieldAt(void* record) {
    constexpr auto field = std::get<I>(FieldsOf<T>());
    return &(static_cast<T*>(record)->*field.member);
}

template <class T, std::size_t... I>
constexpr std::array<FieldReader, sizeof...(I)> FieldReadersOf(std::index_sequence<I...>) {
    using Fields = decltype(FieldsOf<T>());
    return {{FieldReader{std::get<I>(FieldsOf<T>()).name, &FieldAt<T, I>,
                         ReaderOf<typename std::tuple_element_t<I, Fields>::Type>()}...}};
}

template <class T>
struct RecordReaderOf {
    static constexpr std::array<FieldReader, FieldCount<T>()> fields =
        FieldReadersOf<T>(std::make_index_sequence<FieldCount<T>()>{});
    static constexpr RecordReader reader{fields.data(), fields.size(), &AssignValue<T>};
};

template <class T>
bool ReadRecordValue(JsonReader& reader, void* value, const void* fallback, ReadContext& context) {
    return ReadRecordWith(reader, value, fallback, context, RecordReaderOf<T>::reader);
}

template <class T>
constexpr ReadFn ReaderOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return &ReadBooleanValue;
    } else if constexpr (std::is_enum_v<T>) {
        return &ReadEnumValue<T>;
    } else if constexpr (std::is_integral_v<T>) {
        return &ReadIntegerValue<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        return &ReadFloatingValue<T>;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return &ReadStringValue;
    } else if constexpr (IsVector<T>::value) {
        return &ReadListValue<T>;
    } else if constexpr (HasFields<T>) {
        return &ReadRecordValue<T>;
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be read from JSON: add ENGINE_FIELDS or use a supported type");
    }
}

template <class T>
bool ReadValue(JsonReader& reader, T& value, const T* fallback, ReadContext& context) {
    return ReaderOf<T>()(reader, &value, fallback, context);
}

template <class T>
JsonResult Read(std::string_view text, T& value, ApplyMode mode, const T* fallback) {
    // Into a copy, so broken text changes nothing whatever the mode.
    T copy = value;
    JsonReader reader(text);
    ReadContext context(mode == ApplyMode::Partial);
    ReadValue(reader, copy, fallback, context);
    reader.ExpectEnd();
    if (reader.Failed()) return {reader.Error()};
    JsonResult result = context.Result();
    if (mode == ApplyMode::Partial || result.Ok()) value = std::move(copy);
    return result;
}

// The size of the last text written for T, to reserve the next one at once.
template <class T>
inline std::atomic<std::size_t> lastSize{0};

}  // namespace Detail

// Appends the compact JSON text of a record (or any supported value) to `out`.
template <class T>
void AppendJson(const T& value, std::string& out) {
    Detail::WriteValue(value, out);
}

// Compact JSON text of a record, keys in declaration order.
template <class T>
std::string ToJson(const T& value) {
    std::string out;
    out.reserve(Detail::lastSize<T>.load(std::memory_order_relaxed));
    Detail::WriteValue(value, out);
    Detail::lastSize<T>.store(out.size(), std::memory_order_relaxed);
    return out;
}

// Reads JSON text into an existing record. Broken text is an error and
// changes nothing, whatever the mode. With AllOrNothing (the default) any
// value that does not fit leaves `value` unchanged too; with Partial the
// clean fields are applied and the others keep their value.
template <class T>
JsonResult FromJson(std::string_view text, T& value, ApplyMode mode = ApplyMode::AllOrNothing) {
    return Detail::Read<T>(text, value, mode, nullptr);
}

// A partial read in which every value that does not fit takes the value of
// the same field in `fallback` (list items by position) instead.
template <class T>
JsonResult FromJson(std::string_view text, T& value, const T& fallback) {
    return Detail::Read<T>(text, value, ApplyMode::Partial, &fallback);
}

}  // namespace Engine::Json
