#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/foundation/PackedLevel.h"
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
// A parsed level stays packed (no object per leaf) until something asks for
// its entries, a leaf or a change; counting, writing, cloning and reading
// through ForEachEntry leave it packed. Making the entries changes the tree
// from a const member, so a packed tree is not to be read from two threads.
class PropertyTree {
public:
    using Property = SmartProperty<std::string>;
    static constexpr char ConfigTreeSeparatorChar = '/';

    struct Entry {
        std::string key;
        std::shared_ptr<Property> property;  // set for a leaf
        std::shared_ptr<PropertyTree> tree;  // set for a child tree
    };
    using EntryList = std::vector<Entry>;

    // One entry as ForEachEntry shows it: a child tree, or a leaf's text and
    // kind (JsonObjectType's number) with its property once one was made.
    struct EntryView {
        std::string_view key;
        const PropertyTree* tree;
        std::string_view text;
        std::uint8_t kind;
        const Property* property;
    };

    PropertyTree() = default;
    PropertyTree(PropertyTree&& other) noexcept;
    PropertyTree& operator=(PropertyTree&& other) noexcept;
    PropertyTree(const PropertyTree&) = delete;
    PropertyTree& operator=(const PropertyTree&) = delete;
    virtual ~PropertyTree();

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

    // Makes the observable leaves of a packed level first.
    const EntryList& Entries() const {
        if (packed_ != nullptr) Unpack();
        return entries_;
    }
    // Every entry in order, without making leaves of a packed level.
    template <class F>
    void ForEachEntry(F&& visit) const;
    std::size_t Count() const { return packed_ != nullptr ? packed_->Count() : entries_.size(); }
    bool Empty() const { return Count() == 0; }
    bool IsPacked() const { return packed_ != nullptr; }
    bool HasSequentialLayout() const { return hasSequentialLayout_; }
    void SetSequentialLayout(bool sequential) {
        if (packed_ != nullptr) Unpack();
        hasSequentialLayout_ = sequential;
    }
    // Raised when a leaf or child is added or removed (not during Update).
    Engine::Event<>& ObjectChanged() {
        if (!objectChanged_) objectChanged_ = std::make_unique<Engine::Event<>>();
        return *objectChanged_;
    }

protected:
    // The entry stored under exactly this key in this tree.
    const Entry* FindLocal(std::string_view key) const;

private:
    friend class Serialization::Json::JsonParser;
    // A leaf's JsonObjectType number: text (0) unless it says otherwise.
    static std::uint8_t ObjectTypeOf(const Property& leaf);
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
    // Turns the packed level into entries with observable leaves.
    void Unpack() const;
    // Takes a packed level the parser built (the tree must be empty).
    void AdoptPacked(PackedLevel* level) { packed_ = level; }
    static std::string IndexKey(std::size_t index);

    mutable PackedLevel* packed_ = nullptr;
    mutable EntryList entries_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Built lazily once a tree grows past a few keys; small trees search linearly.
    mutable std::unique_ptr<std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>> index_;
    std::unique_ptr<Engine::Event<>> objectChanged_;  // made when first subscribed to
    bool hasSequentialLayout_ = false;
    bool disableEvents_ = false;
};

template <class F>
void PropertyTree::ForEachEntry(F&& visit) const {
    if (packed_ == nullptr) {
        for (const Entry& entry : entries_) {
            if (entry.tree) visit(EntryView{entry.key, entry.tree.get(), {}, 0, nullptr});
            else visit(EntryView{entry.key, nullptr, entry.property->Value(), ObjectTypeOf(*entry.property), entry.property.get()});
        }
        return;
    }
    const PackedLevel& level = *packed_;
    const PackedLevel::Word* values = level.Values();
    std::string indexKey;
    for (std::size_t i = 0; i < level.Count(); ++i) {
        std::string_view key;
        if (level.Keyed()) {
            key = PackedLevel::TextOf(level.Keys()[i]);
        } else {
            indexKey = IndexKey(i);
            key = indexKey;
        }
        const PackedLevel::Word& word = values[i];
        if (PackedLevel::IsTree(word)) visit(EntryView{key, PackedLevel::TreeOf(word).get(), {}, 0, nullptr});
        else visit(EntryView{key, nullptr, PackedLevel::TextOf(word), PackedLevel::KindOf(word), nullptr});
    }
}

}  // namespace Lumora
