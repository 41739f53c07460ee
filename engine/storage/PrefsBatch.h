#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

// The type column of the store's table; every store file holds these numbers.
namespace PrefsStoredType {
enum : int { Int = 0, Float = 1, String = 2 };
}

// Changes to the preference store not yet committed: values by key (empty:
// deleted), and whether everything else is cleared first.
struct PrefsBatch {
    std::map<std::string, std::optional<PrefsValue>, std::less<>> entries;
    bool clear = false;

    bool Empty() const { return entries.empty() && !clear; }

    using Node = decltype(entries)::node_type;

    // Lays the newer changes over these and leaves `newer` empty. Moves map
    // nodes instead of copying them, so it allocates nothing. A key changed in
    // both leaves a node over, holding the older value's buffers: it goes to
    // `leftovers` while that has reserved room, for a later change to reuse.
    void Absorb(PrefsBatch& newer, std::vector<Node>* leftovers = nullptr) {
        if (Empty() || newer.clear) {
            std::swap(entries, newer.entries);
            clear = clear || newer.clear;
            newer.entries.clear();
            newer.clear = false;
            return;
        }
        while (!newer.entries.empty()) {
            auto node = newer.entries.extract(newer.entries.begin());
            auto placed = entries.insert(std::move(node));
            if (placed.inserted) continue;
            std::swap(placed.position->second, placed.node.mapped());
            if (leftovers != nullptr && leftovers->size() < leftovers->capacity())
                leftovers->push_back(std::move(placed.node));
        }
    }
};

}  // namespace Engine
