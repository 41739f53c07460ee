/*
 * Walks a JSON text once with a JsonReader and notes the byte range of each value in the top-level
 * object, after a UTF-8 check of the whole text. Nesting is kept on an explicit stack instead of
 * by recursion: the outer loop reads one value, the inner loop closes whatever that value ends and
 * stops at the next key or element. Lookups then search the recorded keys and cut the value out of
 * the same text.
 */
#include "engine/json/MemberIndex.h"

#include <algorithm>

#include "engine/json/JsonReader.h"

namespace Engine::Json {
namespace {

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
// as the tree parser checks its strings; outside strings only ASCII parses.
bool MemberIndexValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // These bound the second byte only, and are narrowed where the lead byte alone cannot rule
        // out a bad code point: E0 80 80 fails because 80 is below A0 (overlong), ED A0 80 because
        // A0 is above 9F (a surrogate).
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Checked before any following byte is read, so a sequence cut off by the end of the text
        // is refused, not read past.
        if (i + length > size) return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<MemberIndex> MemberIndex::Build(std::string_view text) {
    if (!MemberIndexValidUtf8(text)) return std::nullopt;
    JsonReader reader(text);
    const char* const begin = text.data();
    const char* const end = text.data() + text.size();
    // Open containers; for an object, where its keys start in `keys`.
    struct Open {
        bool object;
        std::size_t firstKey;
    };
    std::vector<Open> open;
    // Keys of all open objects, innermost last. An object erases its own on closing, so everything
    // from its firstKey on belongs to it alone.
    std::vector<std::string_view> keys;
    std::string scratch;
    MemberIndex index;
    bool topIsObject = false;
    for (;;) {
        // One value.
        switch (reader.Peek()) {
        case JsonReader::Kind::Object:
            if (!reader.BeginObject()) return std::nullopt;
            if (open.empty()) topIsObject = true;
            open.push_back({true, keys.size()});
            break;
        case JsonReader::Kind::Array:
            if (!reader.BeginArray()) return std::nullopt;
            open.push_back({false, 0});
            break;
        case JsonReader::Kind::String: reader.ReadString(scratch); break;
        case JsonReader::Kind::Number: {
            JsonReader::Number number;
            if (reader.ReadNumber(number) && number.type == JsonReader::Number::OutOfRange) return std::nullopt;
            break;
        }
        case JsonReader::Kind::Boolean: {
            bool ignored = false;
            reader.ReadBoolean(ignored);
            break;
        }
        case JsonReader::Kind::Null: reader.ReadNull(); break;
        default: return std::nullopt;
        }
        // Covers the scalar reads above, whose return values are not acted on.
        if (reader.Failed()) return std::nullopt;
        // Close what the value ends, up to the next value.
        bool more = false;
        // A container just opened passes here too, to fetch its first key or element. A container
        // that closes is itself a value ending in its parent, so the loop carries on there.
        while (!open.empty() && !more) {
            // Size 0 marks a member whose value is still being read, as no JSON value is empty. In
            // {"a":[1,2],"b":3} the value of a starts at offset 5; once its list is popped the
            // reader stands at 10, giving size 5.
            if (topIsObject && open.size() == 1 && !index.members_.empty() && index.members_.back().size == 0)
                index.members_.back().size = reader.Offset() - index.members_.back().offset;
            if (open.back().object) {
                std::string_view key;
                if (reader.NextKey(key)) {
                    // An escaped key is decoded into the reader's scratch:
                    // rare enough to leave to the tree.
                    if (key.data() < begin || key.data() > end) return std::nullopt;
                    keys.push_back(key);
                    if (open.size() == 1) {
                        reader.Peek();
                        index.members_.push_back({std::string(key), reader.Offset(), 0});
                    }
                    more = true;
                    continue;
                }
                if (reader.Failed()) return std::nullopt;
                // A repeated key: the tree keeps the last value, a record
                // reader would merge both.
                auto first = keys.begin() + static_cast<std::ptrdiff_t>(open.back().firstKey);
                // Sorting brings equal keys together; it moves only views, so members_ keeps the
                // order of the text.
                std::sort(first, keys.end());
                if (std::adjacent_find(first, keys.end()) != keys.end()) return std::nullopt;
                keys.erase(first, keys.end());
            } else {
                if (reader.NextElement()) {
                    more = true;
                    continue;
                }
                if (reader.Failed()) return std::nullopt;
            }
            open.pop_back();
        }
        // Nothing is open, so the top value has ended. A top-level scalar or list also ends here
        // and gives an index without members.
        if (!more) break;
    }
    reader.ExpectEnd();
    if (reader.Failed()) return std::nullopt;
    return index;
}

const MemberIndex::Member* MemberIndex::Lookup(std::string_view key) const {
    // Build refuses repeated keys, so the first match is the only one.
    for (const Member& member : members_)
        if (member.key == key) return &member;
    return nullptr;
}

std::optional<std::string_view> MemberIndex::Find(std::string_view text, std::string_view key) const {
    const Member* member = Lookup(key);
    if (!member || member->offset + member->size > text.size()) return std::nullopt;
    return text.substr(member->offset, member->size);
}

bool MemberIndex::Contains(std::string_view key) const { return Lookup(key) != nullptr; }

}  // namespace Engine::Json
