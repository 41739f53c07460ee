#include "framework/modules/json_serializer/JsonParser.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/NodeArena.h"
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

// The decimal keys "0", "1", "2", ... in turn, counted in place.
class IndexKeys {
public:
    IndexKeys() { std::memset(digits_, '0', sizeof digits_); }
    bool Matches(const std::string& key) const {
        if (key.size() != length_) return false;
        const char* digit = digits_ + sizeof digits_ - length_;
        for (std::size_t i = 0; i < length_; ++i)  // a few bytes: cheaper than a call to memcmp
            if (key[i] != digit[i]) return false;
        return true;
    }
    void Next() {
        std::size_t i = sizeof digits_;
        while (digits_[i - 1] == '9') digits_[--i] = '0';
        ++digits_[i - 1];
        length_ = std::max(length_, sizeof digits_ - (i - 1));
    }

private:
    char digits_[24];  // leading zeros, the key being the last length_ of them
    std::size_t length_ = 1;
};

std::atomic<std::size_t> gMaxInputBytes{JsonParserLimits::DefaultMaxInputBytes};
std::atomic<std::size_t> gMaxValues{JsonParserLimits::DefaultMaxValues};
std::atomic<int> gMaxDepth{JsonParserLimits::DefaultMaxDepth};

// A bare value runs up to a blank or a character with a meaning of its own.
constexpr std::array<bool, 256> kEndsBare = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : std::string_view(" \t\n\r\f\v\":,{}[]")) ends[c] = true;
    return ends;
}();

// Bytes a quoted text takes as they are without a closer look: ASCII but the
// quote and the backslash.
constexpr std::array<bool, 256> kQuotedPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

void LogNotALiteral(std::string_view value) {
    Lumora::Log::Error("The value " + std::string(value) +
                       " is not a proper unescaped value in JSON. This will throw exceptions in future updates");
}

}  // namespace

class JsonParser::Reader {
public:
    Reader(std::string_view text, const JsonParserLimits& limits)
        : text_(text), maxValues_(limits.maxValues), maxDepth_(std::min(limits.maxDepth, MaxDepth)) {
        if (text_.size() > limits.maxInputBytes)
            Fail(0, At(0) + "The text is " + std::to_string(text_.size()) + " bytes long, more than the limit of " +
                        std::to_string(limits.maxInputBytes) + " bytes.");
    }

    std::shared_ptr<PropertyTree> ParseDocument() {
        std::size_t pos = text_.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte-order mark
        while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
        if (pos >= text_.size()) return std::make_shared<PropertyTree>();
        const char c = text_[pos];
        if (c != '{' && c != '[') Fail(pos, NeitherMessage(pos));
        // Every value takes at least one character, so only a text longer than
        // the value limit can exceed it: count those before building anything.
        if (text_.size() - pos > maxValues_ && CountValues(pos) > maxValues_) TooManyValues(pos);
        // A packed tree takes a few times its text: chunks of an eighth of the
        // text's size waste at most a small part of it, and never more than a megabyte.
        arena_.arena = NodeArena::Create(std::clamp<std::size_t>(text_.size() / 8, 256, std::size_t{1} << 20));
        nodes_ = ArenaAllocator<void>(arena_.arena);
        pos_ = pos + 1;
        auto tree = ParseLevel(c == '[', 1);
        std::size_t rest = pos_;
        while (rest < text_.size() && IsBlank(text_[rest])) ++rest;
        if (rest < text_.size())
            Lumora::Log::Error(At(rest) + "Text after the end of the document is ignored.");
        return tree;
    }

private:
    enum class ValueState { None, Unquoted, UnquotedEnded, Quoted, Nested };
    class KeyIndex;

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
    [[noreturn]] void TooManyValues(std::size_t pos) const {
        Fail(pos, At(pos) + "The document holds more than " + std::to_string(maxValues_) + " values.");
    }
    void CountValue(std::size_t pos) {
        if (++valueCount_ > maxValues_) TooManyValues(pos);
    }

    // The number of values the parse of the level opening at `pos` would make
    // (each nested level and each leaf, repeated keys included), found without
    // building anything; stops early once past the limit.
    std::size_t CountValues(std::size_t pos) const {
        struct Level {
            bool sequential;
            bool content = false;  // anything but blanks in the current element
            bool nested = false;   // the current element is an object or array
            bool sawComma = false;
        };
        std::vector<Level> levels;
        std::size_t count = 0;
        for (; pos < text_.size() && count <= maxValues_; ++pos) {
            const char c = text_[pos];
            if (IsBlank(c)) continue;
            if (levels.empty()) {
                levels.push_back(Level{c == '['});
                continue;
            }
            Level& level = levels.back();
            switch (c) {
                case '"':
                    for (++pos; pos < text_.size() && text_[pos] != '"'; ++pos)
                        if (text_[pos] == '\\') ++pos;
                    level.content = true;
                    break;
                case '{':
                case '[':
                    level.content = level.nested = true;
                    ++count;
                    if (static_cast<int>(levels.size()) >= maxDepth_) return count;  // the parse refuses the depth
                    levels.push_back(Level{c == '['});
                    break;
                case ',':
                case '}':
                case ']': {
                    // The same elements as finishValue keeps: an empty array element
                    // between commas is a leaf, an empty object element is skipped.
                    const bool leaf = !level.nested && (level.content || (level.sequential && (c == ',' || level.sawComma)));
                    if (leaf) ++count;
                    if (c == ',') {
                        level.sawComma = true;
                        level.content = level.nested = false;
                    } else {
                        levels.pop_back();
                        if (levels.empty()) return count;
                    }
                    break;
                }
                default: level.content = true;
            }
        }
        return count;
    }

    // Reads a quoted text whose opening quote was just consumed; pos_ ends after
    // the closing quote. A text without escapes or bad UTF-8 is answered as a
    // view of the input; any other is unescaped into `buffer`, each byte that
    // is not UTF-8 becoming U+FFFD, as the writer would write it.
    std::string_view ReadQuoted(std::string& buffer) {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        std::size_t run = ScanPlain(pos_);
        if (run < size && data[run] == '"') {
            std::string_view plain(data + pos_, run - pos_);
            pos_ = run + 1;
            return plain;
        }
        buffer.clear();
        for (;;) {
            buffer.append(data + pos_, run - pos_);
            pos_ = run;
            if (pos_ >= size) Fail(pos_, At(pos_) + "The text ends inside a quoted text.");
            const char c = data[pos_++];
            if (c == '"') return buffer;
            if (c != '\\') {
                // A byte that starts no well-formed UTF-8 sequence.
                buffer.append("\xEF\xBF\xBD");
                InvalidUtf8();
                run = ScanPlain(pos_);
                continue;
            }
            if (pos_ >= size) Fail(pos_, At(pos_) + "The text ends inside a quoted text.");
            const char e = data[pos_++];
            switch (e) {
                case '"': buffer += '"'; break;
                case '\\': buffer += '\\'; break;
                case '/': buffer += '/'; break;
                case 'b': buffer += '\b'; break;
                case 'f': buffer += '\f'; break;
                case 'n': buffer += '\n'; break;
                case 'r': buffer += '\r'; break;
                case 't': buffer += '\t'; break;
                case 'u': ReadUnicode(buffer); break;
                default:
                    Fail(pos_, "The incoming character '" + std::string(1, e) + "' (" +
                                   std::to_string(static_cast<int>(static_cast<unsigned char>(e))) +
                                   ") is not a valid escaped character!");
            }
            run = ScanPlain(pos_);
        }
    }

    // The end of the run from `from` that a quoted text takes as it is: up to
    // a quote, a backslash or a byte that is not part of well-formed UTF-8.
    std::size_t ScanPlain(std::size_t from) const {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        for (;;) {
            while (from < size && kQuotedPlain[static_cast<unsigned char>(data[from])]) ++from;
            if (from >= size || static_cast<unsigned char>(data[from]) < 0x80) return from;
            const std::size_t length = JsonUtility::Utf8SequenceLength(text_, from);
            if (length == 0) return from;
            from += length;
        }
    }

    void InvalidUtf8() {
        if (!loggedInvalidUtf8_)
            Lumora::Log::Warning("The JSON text holds bytes that are not UTF-8; each was read as U+FFFD.");
        loggedInvalidUtf8_ = true;
    }

    // A bare word with bytes that are not UTF-8 is read with each replaced.
    std::string_view CheckedBare(std::string_view word) {
        bool ascii = true;
        for (char c : word) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (ascii) return word;
        valueBuffer_.clear();
        if (!JsonUtility::AppendReplacingInvalidUtf8(word, valueBuffer_)) return word;
        InvalidUtf8();
        return valueBuffer_;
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

    // The kind of a bare value, decided as it is read; the error for a word
    // that is no JSON literal is logged when the value is stored.
    static JsonObjectType KindOfBare(std::string_view value) {
        switch (value.empty() ? '\0' : value[0]) {
            case 't': return value == "true" ? JsonObjectType::Boolean : JsonObjectType::String;
            case 'f': return value == "false" ? JsonObjectType::Boolean : JsonObjectType::String;
            case 'n': return value == "null" ? JsonObjectType::Null : JsonObjectType::String;
            default: return JsonUtility::IsValidJsonNumber(value) ? JsonObjectType::Number : JsonObjectType::String;
        }
    }

    // Parses one object or array level; pos_ is just after its opening bracket.
    // Its keys and values gather on the shared scratch stacks and move into
    // one packed block of the arena at its end.
    std::shared_ptr<PropertyTree> ParseLevel(bool sequential, int depth) {
        if (depth > maxDepth_) Fail(pos_, At(pos_ - 1) + "The nesting is deeper than " + std::to_string(maxDepth_) + " levels.");
        const std::size_t openedAt = pos_ - 1;
        if (depth > 1) CountValue(openedAt);
        const std::size_t base = values_.size();
        const std::size_t keyBase = keys_.size();
        KeyIndex keys;
        Word key = 0;
        bool hasKey = false;
        bool expectValue = sequential;
        bool elementHasContent = false;  // anything but blanks since the level opened or the last ','
        bool sawComma = false;
        ValueState state = ValueState::None;
        std::string_view value;
        JsonObjectType valueKind = JsonObjectType::String;

        auto finishValue = [&](std::size_t pos) {
            if (state == ValueState::Nested) return;
            if (state == ValueState::None) {
                if (!sequential && !hasKey && !elementHasContent) return;  // empty object or a trailing ','
                if (sequential && !elementHasContent && !sawComma) return;  // empty array
                if (!sequential && hasKey && !expectValue)
                    Fail(pos, At(pos) + "The key '" + std::string(PackedLevel::TextOf(key)) + "' has no value.");
                CountValue(pos);
                // Logged once per document: a run of commas must not flood the log.
                if (!loggedEmptyValue_) LogNotALiteral({});
                loggedEmptyValue_ = true;
                AddEntry(base, keyBase, keys, sequential, key, PackedLevel::Text(*arena_.arena, {}, 0), pos);
                return;
            }
            CountValue(pos);
            if (state != ValueState::Quoted && valueKind == JsonObjectType::String) LogNotALiteral(value);
            AddEntry(base, keyBase, keys, sequential, key,
                     PackedLevel::Text(*arena_.arena, value, static_cast<std::uint8_t>(valueKind)), pos);
        };
        auto reset = [&] {
            key = 0;
            hasKey = false;
            expectValue = sequential;
            elementHasContent = false;
            state = ValueState::None;
            value = {};
        };

        const char* const data = text_.data();
        const std::size_t size = text_.size();
        while (pos_ < size) {
            const std::size_t pos = pos_;
            const char c = data[pos_++];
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
                        value = ReadQuoted(valueBuffer_);
                        valueKind = JsonObjectType::String;
                        state = ValueState::Quoted;
                    } else {
                        if (hasKey) Fail(pos, NeitherMessage(pos));
                        key = PackedLevel::Text(*arena_.arena, ReadQuoted(keyBuffer_), 0);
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
                    if (closes) return MakeTree(base, keyBase, sequential);
                    reset();
                    sawComma = true;
                    break;
                }
                case '{':
                case '[': {
                    elementHasContent = true;
                    if (!expectValue || state != ValueState::None) Fail(pos, NeitherMessage(pos));
                    const Word childKey = key;
                    auto child = ParseLevel(c == '[', depth + 1);
                    AddEntry(base, keyBase, keys, sequential, childKey, PackedLevel::Tree(*arena_.arena, std::move(child)), pos);
                    state = ValueState::Nested;
                    break;
                }
                default: {
                    elementHasContent = true;
                    if (!expectValue || state != ValueState::None) Fail(pos, NeitherMessage(pos));
                    // The whole bare value at once: whatever follows it is a blank or a delimiter.
                    std::size_t run = pos_;
                    while (run < size && !kEndsBare[static_cast<unsigned char>(data[run])]) ++run;
                    value = CheckedBare(std::string_view(data + pos, run - pos));
                    valueKind = KindOfBare(value);
                    state = ValueState::Unquoted;
                    pos_ = run;
                }
            }
        }
        Fail(text_.size(), At(openedAt) + "The text ends before the '" + std::string(1, text_[openedAt]) +
                               "' opened here is closed.");
    }

    using Word = PackedLevel::Word;

    // Positions of an object level's keys in the key stack, hashed once the
    // level outgrows a linear search. Sequences never look up: their keys are unique.
    class KeyIndex {
    public:
        static constexpr std::size_t LinearLimit = 8;

        // The position of `key` among the `count` keys from `base`, or npos.
        std::size_t Find(const std::vector<Word>& stack, std::size_t base, std::size_t count, const Word& key) {
            if (count <= LinearLimit) {
                for (std::size_t i = base; i < base + count; ++i)
                    if (PackedLevel::SameText(stack[i], key)) return i;
                return std::string_view::npos;
            }
            if (slots_.size() < 2 * count) Rebuild(stack, base, count);
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t slot = Hash(PackedLevel::TextOf(key)) & mask;; slot = (slot + 1) & mask) {
                const std::uint32_t stored = slots_[slot];
                if (stored == 0) return std::string_view::npos;
                if (PackedLevel::SameText(stack[base + stored - 1], key)) return base + stored - 1;
            }
        }
        // Records the key just pushed as the `count`-th of the level.
        void Added(const std::vector<Word>& stack, std::size_t base, std::size_t count) {
            if (slots_.empty()) return;
            if (slots_.size() < 2 * count) {
                Rebuild(stack, base, count);
                return;
            }
            Insert(PackedLevel::TextOf(stack[base + count - 1]), static_cast<std::uint32_t>(count));
        }

    private:
        static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
        void Insert(std::string_view key, std::uint32_t position) {
            const std::size_t mask = slots_.size() - 1;
            std::size_t slot = Hash(key) & mask;
            while (slots_[slot] != 0) slot = (slot + 1) & mask;
            slots_[slot] = position;
        }
        void Rebuild(const std::vector<Word>& stack, std::size_t base, std::size_t count) {
            std::size_t capacity = 32;
            while (capacity < 4 * count) capacity *= 2;
            slots_.assign(capacity, 0);
            for (std::size_t i = 0; i < count; ++i)
                Insert(PackedLevel::TextOf(stack[base + i]), static_cast<std::uint32_t>(i + 1));
        }
        std::vector<std::uint32_t> slots_;  // 1 + the position in the level; 0 is free
    };

    // Adds a leaf or a child. A repeated key: the later value wins in the first
    // one's place; a leaf against a tree is refused.
    void AddEntry(std::size_t base, std::size_t keyBase, KeyIndex& keys, bool sequential, Word key, Word value,
                  std::size_t pos) {
        if (sequential) {
            values_.push_back(value);
            return;
        }
        const std::size_t count = keys_.size() - keyBase;
        if (std::size_t at = keys.Find(keys_, keyBase, count, key); at != std::string_view::npos) {
            Word& existing = values_[base + (at - keyBase)];
            if (PackedLevel::IsTree(existing) != PackedLevel::IsTree(value)) {
                PackedLevel::Drop(value);
                Fail(pos, At(pos) + "The key '" + std::string(PackedLevel::TextOf(key)) +
                              "' holds both a value and an object or array.");
            }
            PackedLevel::Drop(existing);
            existing = value;
            return;
        }
        values_.push_back(value);
        keys_.push_back(key);
        keys.Added(keys_, keyBase, count + 1);
    }

    // The level's words leave the scratch stacks for their tree's packed block.
    std::shared_ptr<PropertyTree> MakeTree(std::size_t base, std::size_t keyBase, bool sequential) {
        auto tree = std::allocate_shared<PropertyTree>(nodes_);
        tree->SetSequentialLayout(sequential);
        const std::size_t count = values_.size() - base;
        PackedLevel* level = PackedLevel::Create(*arena_.arena, count, !sequential);
        std::copy(values_.begin() + static_cast<std::ptrdiff_t>(base), values_.end(), level->Values());
        if (!sequential)
            std::copy(keys_.begin() + static_cast<std::ptrdiff_t>(keyBase), keys_.end(), level->Keys());
        values_.resize(base);
        keys_.resize(keyBase);
        tree->AdoptPacked(level);
        return tree;
    }

    // The parse's own hold on its arena, let go last, after every node it made.
    struct ArenaHold {
        NodeArena* arena = nullptr;
        ~ArenaHold() {
            if (arena != nullptr) arena->Release();
        }
    } arena_;

public:
    ~Reader() {
        // A failed parse drops the children still waiting on the stack.
        for (Word word : values_) PackedLevel::Drop(word);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t maxValues_;
    int maxDepth_;
    std::size_t valueCount_ = 0;
    bool loggedEmptyValue_ = false;
    bool loggedInvalidUtf8_ = false;
    ArenaAllocator<void> nodes_;  // from this document's arena once there is a document
    std::vector<Word> values_;    // the values of every open level, innermost last
    std::vector<Word> keys_;      // the keys of every open object level
    std::string keyBuffer_;       // unescaped texts, reused
    std::string valueBuffer_;
};

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text) {
    return ParseJsonToPropertyTree(text, Limits());
}

std::shared_ptr<PropertyTree> JsonParser::ParseJsonToPropertyTree(std::string_view text, const JsonParserLimits& limits) {
    return Reader(text, limits).ParseDocument();
}

void JsonParser::SetLimits(const JsonParserLimits& limits) {
    // The process-wide limits come from settings, which may only tighten the built-in ones.
    gMaxInputBytes.store(std::min(limits.maxInputBytes, JsonParserLimits::DefaultMaxInputBytes));
    gMaxValues.store(std::min(limits.maxValues, JsonParserLimits::DefaultMaxValues));
    gMaxDepth.store(std::min(limits.maxDepth, MaxDepth));
}

JsonParserLimits JsonParser::Limits() {
    JsonParserLimits limits;
    limits.maxInputBytes = gMaxInputBytes.load();
    limits.maxValues = gMaxValues.load();
    limits.maxDepth = gMaxDepth.load();
    return limits;
}

void JsonParser::WriteLeaf(const PropertyTree::Property& leaf, std::string& out) {
    // JsonProperty is final, so a type comparison finds it without a full dynamic cast.
    if (typeid(leaf) == typeid(JsonProperty)) {
        const auto& json = static_cast<const JsonProperty&>(leaf);
        if (json.IsLiteral()) {
            out.append(json.Value());
            return;
        }
        JsonUtility::AppendQuoted(json.Value(), out);
        return;
    }
    JsonUtility::AppendQuoted(leaf.Value(), out);
}

template <class It, class Deref>
void JsonParser::WriteEntries(It begin, It end, bool sequential, Deref deref, std::string& out) {
    out.push_back(sequential ? '[' : '{');
    for (It it = begin; it != end; ++it) {
        const PropertyTree::Entry& entry = deref(it);
        if (it != begin) out.push_back(',');
        if (!sequential) {
            JsonUtility::AppendQuoted(entry.key, out);
            out.push_back(':');
        }
        if (entry.tree) WriteTree(*entry.tree, out);
        else WriteLeaf(*entry.property, out);
    }
    out.push_back(sequential ? ']' : '}');
}

void JsonParser::WritePacked(const PackedLevel& level, bool sequential, std::string& out) {
    out.push_back(sequential ? '[' : '{');
    const PackedLevel::Word* values = level.Values();
    for (std::size_t i = 0; i < level.Count(); ++i) {
        if (i != 0) out.push_back(',');
        if (level.Keyed() && !sequential) {
            JsonUtility::AppendQuoted(PackedLevel::TextOf(level.Keys()[i]), out);
            out.push_back(':');
        }
        const PackedLevel::Word& word = values[i];
        if (PackedLevel::IsTree(word)) {
            WriteTree(*PackedLevel::TreeOf(word), out);
            continue;
        }
        // A packed leaf was never edited: a bare kind is still its literal.
        const std::string_view text = PackedLevel::TextOf(word);
        if (PackedLevel::KindOf(word) != static_cast<std::uint8_t>(JsonObjectType::String)) out.append(text);
        else JsonUtility::AppendQuoted(text, out);
    }
    out.push_back(sequential ? ']' : '}');
}

void JsonParser::WriteTree(const PropertyTree& tree, std::string& out) {
    const bool sequential = tree.HasSequentialLayout();
    if (tree.packed_ != nullptr) {
        WritePacked(*tree.packed_, sequential, out);
        return;
    }
    const auto& entries = tree.Entries();
    bool inIndexOrder = true;
    IndexKeys expected;
    for (std::size_t i = 0; sequential && inIndexOrder && i < entries.size(); ++i, expected.Next())
        inIndexOrder = expected.Matches(entries[i].key);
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
    // No sizing pass ahead: walking the tree twice costs more than the
    // string's doubling it would save.
    std::string out;
    WriteTree(tree, out);
    return out;
}

}  // namespace Lumora::Serialization::Json
