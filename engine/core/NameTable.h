#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Engine {

// The world's names (of objects, of played clips), each text kept once:
// holders keep a name by reference, so copying an object (every clone of a
// prefab) or recording a play copies no text, and only a name never seen
// before allocates. A game takes its names from a fixed set (its scene and
// prefabs), so the table stops growing. Main thread only.
class NameTable {
public:
    NameTable();
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    // The kept text equal to `name`; lives as long as the table.
    const std::string& Intern(std::string_view name);
    // The kept text of `head` followed by `tail`.
    const std::string& Intern(std::string_view head, std::string_view tail);
    std::size_t size() const { return names_.size(); }
    // Room for `more` names to come, so keeping them grows the table once.
    void Reserve(std::size_t more) { names_.reserve(names_.size() + more); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> names_;
    // Where a joined name is put together for the look-up; keeps its capacity.
    std::string joined_;
};

}  // namespace Engine
