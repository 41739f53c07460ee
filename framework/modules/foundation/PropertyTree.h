#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/foundation/NodeArena.h"
#include "framework/modules/foundation/SmartProperty.h"

namespace Lumora {

namespace Serialization::Json {
class JsonParser;
}

// A tree of text leaves and child trees sharing one key space, kept in
// insertion order across both kinds. Sequences are trees keyed "0", "1", ...
// with HasSequentialLayout set. Leaves and children are shared objects, so
// observers of a leaf keep it alive; a JSON null is held as the text "null".
// Path-aware look-ups take "a/b/c": a key stored verbatim wins over splitting.
class PropertyTree {
public:
    using Property = SmartProperty<std::string>;
    static constexpr char ConfigTreeSeparatorChar = '/';

    struct Entry {
        std::string key;
        std::shared_ptr<Property> property;  // set for a leaf
        std::shared_ptr<PropertyTree> tree;  // set for a child tree
    };
    // A parsed tree keeps its entries in its document's arena until it first
    // grows; iterate it like any vector.
    using EntryList = std::vector<Entry, ArenaAllocator<Entry>>;

    PropertyTree() = default;
    PropertyTree(PropertyTree&&) noexcept = default;
    PropertyTree& operator=(PropertyTree&&) noexcept = default;
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;
    virtual ~PropertyTree() = default;

    // Deep copy: new leaves and trees with the same values and kinds.
    std::shared_ptr<PropertyTree> Clone() const;

    bool ContainsKey(std::string_view key) const { return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key); }
    bool ContainsPropertyKey(std::string_view key) const;
    bool ContainsPropertyTreeKey(std::string_view key) const;

    // The child tree at the path; a path through a missing child logs a warning.
    std::shared_ptr<PropertyTree> GetPropertyTree(std::string_view key) const;
    // The leaf at the path, or nothing. An empty key is an argument error
    // reported through Exceptions::Throw.
    std::shared_ptr<Property> GetProperty(std::string_view key) const;
    // Like GetProperty, but creates missing intermediate trees and the leaf.
    std::shared_ptr<Property> GetProperty(std::string_view key, std::string_view defaultValue);

    // Own map only, no path resolution. Argument errors go through Exceptions::Throw.
    std::shared_ptr<Property> AddProperty(std::string_view key, std::string value);
    void AddProperty(std::string_view key, std::shared_ptr<Property> property);
    std::shared_ptr<Property> AddOrUpdateProperty(std::string_view key, std::string value);
    bool RemoveProperty(std::string_view key) { return RemoveEntry(key, false); }
    bool RemovePropertyTree(std::string_view key) { return RemoveEntry(key, true); }
    void AddPropertyTree(std::string_view key, std::shared_ptr<PropertyTree> tree);

    // Merges a patch: child trees merge recursively, leaves take the patch's
    // value; "null" may replace a child tree, any other leaf over a tree is
    // refused with a warning. Value events fire only after the whole merge.
    virtual void Update(const PropertyTree& patch);

    const EntryList& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool HasSequentialLayout() const { return hasSequentialLayout_; }
    void SetSequentialLayout(bool sequential) { hasSequentialLayout_ = sequential; }
    // Raised when a leaf or child is added or removed (not during Update).
    Engine::Event<>& ObjectChanged() { return objectChanged_; }

protected:
    // The entry stored under exactly this key in this tree.
    const Entry* FindLocal(std::string_view key) const;

private:
    friend class Serialization::Json::JsonParser;
    using ChangedLeaves = std::vector<std::pair<std::shared_ptr<Property>, std::string>>;

    Entry* FindLocalMutable(std::string_view key);
    // The entry at the path, or nothing; `warnMissingChild` logs a path through
    // a missing child.
    const Entry* Resolve(std::string_view key, bool warnMissingChild, std::string_view wholePath) const;
    void Append(Entry entry);
    void EraseAt(std::size_t index);
    bool RemoveEntry(std::string_view key, bool tree);
    void Changed();
    void MergeFrom(const PropertyTree& patch, ChangedLeaves& changed);
    EntryList entries_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Built lazily once a tree grows past a few keys; small trees search linearly.
    mutable std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
    bool hasSequentialLayout_ = false;
    bool disableEvents_ = false;
    Engine::Event<> objectChanged_;
};

}  // namespace Lumora
