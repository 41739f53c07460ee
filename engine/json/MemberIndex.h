#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {

// Where each member of a top-level JSON object lies in the text, found in one
// pass without building a tree, so a reader can parse just the members it
// wants. Build gives nothing for text that a tree parser might take another
// way or refuse: broken syntax, invalid UTF-8, a number too large for a
// double, a key repeated in any object, an escaped key, a byte-order mark, or
// nesting deeper than MaxDepth. Callers then fall back to the tree, which
// decides and words the error.
class MemberIndex {
public:
    static std::optional<MemberIndex> Build(std::string_view text);

    // The text of the member's value, or nothing; `text` is the text the
    // index was built from (the index keeps offsets, not the text).
    std::optional<std::string_view> Find(std::string_view text, std::string_view key) const;
    bool Contains(std::string_view key) const;

private:
    struct Member {
        std::string key;
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    const Member* Lookup(std::string_view key) const;

    std::vector<Member> members_;
};

}  // namespace Engine::Json
