#include "framework/modules/json_serializer/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonProperty.h"
#include "framework/modules/json_serializer/JsonUtility.h"

namespace Lumora::Serialization::Json {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsIndexKey(const std::string& key, std::size_t index) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    return error == std::errc() && end == key.data() + key.size() && value == index && (key.size() == 1 || key[0] != '0');
}

JsonObjectType ClassifyUnquoted(const std::string& value) {
    if (value == "true" || value == "false") return JsonObjectType::Boolean;
    if (value == "null") return JsonObjectType::Null;
    if (JsonUtility::IsValidJsonNumber(value)) return JsonObjectType::Number;
    Log::Error("The value " + value + " is not a proper unescaped value in JSON. This will throw exceptions in future updates");
    return JsonObjectType::String;
}

}  // namespace

class JsonParser::Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::shared_ptr<PropertyTree> ParseDocument() {
        std::size_t pos = 0;
        while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
        if (pos >= text_.size()) return std::make_shared<PropertyTree>();
        const char c = text_[pos];
        if (c != '{' && c != '[') Fail(pos, NeitherMessage(pos));
        pos_ = pos + 1;
        auto tree = ParseLevel(c == '[', 1);
        std::size_t rest = pos_;
        while (rest < text_.size() && IsBlank(text_[rest])) ++rest;
        if (rest < text_.size())
            Log::Error(At(rest) + "Text after the end of the document is ignored.");
        return tree;
    }

private:
    enum class ValueState { None, Unquoted, UnquotedEnded, Quoted, Nested };

    std::string Context(std::size_t pos) const {
        std::size_t from = pos >= 10 ? pos - 10 : 0;
        return std::string(text_.substr(from, 30));
    }
    std::string At(std::size_t pos) const { return "JSON error at '" + std::to_string(pos) + "' '" + Context(pos) + "': "; }
    std::string NeitherMessage(std::size_t pos) const {
        return "JSON error at '" + std::to_string(pos) + "' '" + Context(pos) + "': Read a '" + std::string(1, text_[pos]) +
               "' character, but because currently not parsing neither key, nor value, this is not allowed.";
    }
    [[noreturn]] void Fail(std::size_t, const std::string& message) const { throw InvalidJsonFormatException(message); }

    // Reads a quoted text whose opening quote was just consumed; pos_ ends after the closing quote.
    void ReadQuoted(std::string& out) {
        for (;;) {
            std::size_t run = pos_;
            while (run < text_.size() && text_[run] != '"' && text_[run] != '\\') ++run;
            out.append(text_.data() + pos_, run - pos_);
            pos_ = run;
            if (pos_ >= text_.size()) Fail(pos_, At(pos_) + "The text ends inside a quoted text.");
            const char c = text_[pos_++];
            if (c == '"') return;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) Fail(pos_, At(pos_) + "The text ends inside a quoted text.");
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': ReadUnicode(out); break;
                default:
                    Fail(pos_, "The incoming character '" + std::string(1, e) + "' (" +
                                   std::to_string(static_cast<int>(static_cast<unsigned char>(e))) +
                                   ") is not a valid escaped character!");
            }
        }
    }

    std::uint32_t ReadCodeUnit() {
        std::string_view digits = text_.substr(pos_, 4);
        std::uint32_t unit = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        if (digits.size() != 4 || error != std::errc() || end != digits.data() + 4)
            Fail(pos_, "The incoming unicode sequence '0x" + std::string(digits) + "' can not be parsed to an integer!");
        pos_ += 4;
        return unit;
    }

    // UTF-16 escapes become UTF-8; a surrogate pair joins into one code point,
    // a lone surrogate (not representable) becomes U+FFFD.
    void ReadUnicode(std::string& out) {
        std::uint32_t unit = ReadCodeUnit();
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            std::size_t save = pos_;
            pos_ += 2;
            std::uint32_t low = ReadCodeUnit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                return;
            }
            pos_ = save;
        }
        AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit, out);
    }

    // Parses one object or array level; pos_ is just after its opening bracket.
    std::shared_ptr<PropertyTree> ParseLevel(bool sequential, int depth) {
        if (depth > MaxDepth) Fail(pos_, At(pos_ - 1) + "The nesting is deeper than " + std::to_string(MaxDepth) + " levels.");
        const std::size_t openedAt = pos_ - 1;
        auto tree = std::make_shared<PropertyTree>();
        tree->SetSequentialLayout(sequential);
        std::size_t index = 0;
        std::string key;
        bool hasKey = false;
        bool expectValue = sequential;
        bool elementHasContent = false;  // anything but blanks since the level opened or the last ','
        bool sawComma = false;
        ValueState state = ValueState::None;
        bool quotedValue = false;
        std::string value;

        auto currentKey = [&]() -> std::string { return sequential ? std::to_string(index) : std::move(key); };

        auto finishValue = [&](std::size_t pos) {
            if (state == ValueState::Nested) return;
            if (state == ValueState::None) {
                if (!sequential && !hasKey && !elementHasContent) return;  // empty object or a trailing ','
                if (sequential && !elementHasContent && !sawComma) return;  // empty array
                if (!sequential && hasKey && !expectValue)
                    Fail(pos, At(pos) + "The key '" + key + "' has no value.");
                ClassifyUnquoted(value);  // logs the empty bare value
                AddLeaf(*tree, currentKey(), std::make_shared<JsonProperty>(std::string(), JsonObjectType::String), pos);
                return;
            }
            auto type = quotedValue ? JsonObjectType::String : ClassifyUnquoted(value);
            AddLeaf(*tree, currentKey(), std::make_shared<JsonProperty>(std::move(value), type), pos);
        };
        auto reset = [&] {
            key.clear();
            hasKey = false;
            expectValue = sequential;
            elementHasContent = false;
            state = ValueState::None;
            quotedValue = false;
            value.clear();
        };

        while (pos_ < text_.size()) {
            const std::size_t pos = pos_;
            const char c = text_[pos_++];
            if (IsBlank(c)) {
                if (state == ValueState::Unquoted) state = ValueState::UnquotedEnded;
                continue;
            }
            switch (c) {
                case '"':
                    elementHasContent = true;
                    if (expectValue) {
                        if (state == ValueState::Unquoted || state == ValueState::UnquotedEnded)
                            Fail(pos, At(pos) + "Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
                        if (state != ValueState::None) Fail(pos, NeitherMessage(pos));
                        ReadQuoted(value);
                        state = ValueState::Quoted;
                        quotedValue = true;
                    } else {
                        if (hasKey) Fail(pos, NeitherMessage(pos));
                        ReadQuoted(key);
                        hasKey = true;
                    }
                    break;
                case ':':
                    if (!hasKey)
                        Fail(pos, At(pos) + "Read a ':' character, but there is no key before it.");
                    if (expectValue) Fail(pos, NeitherMessage(pos));
                    expectValue = true;
                    break;
                case ',':
                case '}':
                case ']': {
                    const bool closes = c != ',';
                    if (closes && (c == ']') != sequential)
                        Fail(pos, At(pos) + "Read a '" + std::string(1, c) + "' character, but the level opened at " +
                                      std::to_string(openedAt) + " is closed by the other bracket.");
                    finishValue(pos);
                    if (closes) return tree;
                    if (sequential) ++index;
                    reset();
                    sawComma = true;
                    break;
                }
                case '{':
                case '[': {
                    elementHasContent = true;
                    if (!expectValue || state != ValueState::None) Fail(pos, NeitherMessage(pos));
                    std::string childKey = currentKey();
                    auto child = ParseLevel(c == '[', depth + 1);
                    AddChild(*tree, std::move(childKey), std::move(child), pos);
                    state = ValueState::Nested;
                    break;
                }
                default:
                    elementHasContent = true;
                    if (!expectValue) Fail(pos, NeitherMessage(pos));
                    if (state == ValueState::None) state = ValueState::Unquoted;
                    else if (state != ValueState::Unquoted) Fail(pos, NeitherMessage(pos));
                    value += c;
            }
        }
        Fail(text_.size(), At(openedAt) + "The text ends before the '" + std::string(1, text_[openedAt]) +
                               "' opened here is closed.");
    }

    // A repeated key: the later leaf wins; a leaf against a tree is refused.
    void AddLeaf(PropertyTree& tree, std::string key, std::shared_ptr<JsonProperty> leaf, std::size_t pos) {
        if (auto* existing = tree.FindLocalMutable(key)) {
            if (existing->tree) Fail(pos, At(pos) + "The key '" + key + "' holds both a value and an object or array.");
            existing->property = std::move(leaf);
            return;
        }
        tree.Append(PropertyTree::Entry{std::move(key), std::move(leaf), nullptr});
    }

    void AddChild(PropertyTree& tree, std::string key, std::shared_ptr<PropertyTree> child, std::size_t pos) {
        if (auto* existing = tree.FindLocalMutable(key)) {
            if (existing->property) Fail(pos, At(pos) + "The key '" + key + "' holds both a value and an object or array.");
            existing->tree = std::move(child);
            return;
        }
        tree.Append(PropertyTree::Entry{std::move(key), nullptr, std::move(child)});
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text) {
    return Reader(text).ParseDocument();
}

void JsonParser::WriteLeaf(const PropertyTree::Property& leaf, std::string& out) {
    const std::string& value = leaf.Value();
    // JsonProperty is final, so a type comparison finds it without a full dynamic cast.
    const auto* json = typeid(leaf) == typeid(JsonProperty) ? static_cast<const JsonProperty*>(&leaf) : nullptr;
    if (json != nullptr && !json->EnquoteValue()) {
        // A bare literal is written raw only when it still is one, so an edited
        // leaf can never break the document.
        bool literal = false;
        switch (json->ObjectType()) {
            case JsonObjectType::Number: literal = JsonUtility::IsValidJsonNumber(value); break;
            case JsonObjectType::Boolean: literal = value == "true" || value == "false"; break;
            case JsonObjectType::Null: literal = value == "null"; break;
            default: break;
        }
        if (literal) {
            out += value;
            return;
        }
    }
    out += '"';
    JsonUtility::AppendEscaped(value, out);
    out += '"';
}

template <class It, class Deref>
void JsonParser::WriteEntries(It begin, It end, bool sequential, Deref deref, std::string& out) {
    out += sequential ? '[' : '{';
    for (It it = begin; it != end; ++it) {
        const PropertyTree::Entry& entry = deref(it);
        if (it != begin) out += ',';
        if (!sequential) {
            out += '"';
            JsonUtility::AppendEscaped(entry.key, out);
            out += "\":";
        }
        if (entry.tree) WriteTree(*entry.tree, out);
        else WriteLeaf(*entry.property, out);
    }
    out += sequential ? ']' : '}';
}

void JsonParser::WriteTree(const PropertyTree& tree, std::string& out) {
    const bool sequential = tree.HasSequentialLayout();
    const auto& entries = tree.Entries();
    bool inIndexOrder = true;
    for (std::size_t i = 0; sequential && inIndexOrder && i < entries.size(); ++i)
        inIndexOrder = IsIndexKey(entries[i].key, i);
    if (inIndexOrder) {
        WriteEntries(entries.begin(), entries.end(), sequential, [](auto it) -> const PropertyTree::Entry& { return *it; }, out);
        return;
    }
    std::vector<const PropertyTree::Entry*> order;
    order.reserve(entries.size());
    for (const auto& entry : entries) order.push_back(&entry);
    {
        // Elements by numeric index; keys that are no index keep their place after them.
        auto indexOf = [](const PropertyTree::Entry* e) {
            std::size_t value = 0;
            auto [end, error] = std::from_chars(e->key.data(), e->key.data() + e->key.size(), value);
            return error == std::errc() && end == e->key.data() + e->key.size() ? value : SIZE_MAX;
        };
        std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return indexOf(a) < indexOf(b); });
    }
    WriteEntries(order.begin(), order.end(), sequential, [](auto it) -> const PropertyTree::Entry& { return **it; }, out);
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree) {
    std::string out;
    WriteTree(tree, out);
    return out;
}

}  // namespace Lumora::Serialization::Json
