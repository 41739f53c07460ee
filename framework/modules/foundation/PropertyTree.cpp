/*
 * Stores a tree of named text values in which a level is either a packed block from the parser or
 * a vector of entries, and switches from the first to the second when a look-up or change needs
 * real entries. Look-ups use FindLocal for one level and Resolve for slash-separated paths, and
 * additions end in Append, which keeps the lazy key index in step. Adding or removing raises the
 * tree's change event at once, while Update merges the whole patch before sending the value events
 * it collected. Entry pointers hold only until the next append or erase.
 */
#include "framework/modules/foundation/PropertyTree.h"

#include <charconv>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/json_serializer/JsonProperty.h"

namespace Lumora {

namespace {

constexpr std::size_t kLinearSearchLimit = 8;

std::string PropertyExistsMessage(std::string_view key) {
    return "A property with the same key '" + std::string(key) +
           "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want different behaviour.";
}

std::string TreeExistsMessage(std::string_view key) {
    return "A property tree with the same key '" + std::string(key) + "' already exists in the property tree.";
}

}  // namespace

// Taking the pointer out of the source leaves null there, so only this tree destroys the level.
// Subscribers to the change event move along, and the source is left with no entries.
PropertyTree::PropertyTree(PropertyTree&& other) noexcept
    : packed_(std::exchange(other.packed_, nullptr)),
      entries_(std::move(other.entries_)),
      index_(std::move(other.index_)),
      objectChanged_(std::move(other.objectChanged_)),
      hasSequentialLayout_(other.hasSequentialLayout_),
      disableEvents_(other.disableEvents_) {
    // The level may now outlive the tree object, in its arena, that kept the arena.
    if (packed_ != nullptr) packed_->HoldArena();
}

PropertyTree& PropertyTree::operator=(PropertyTree&& other) noexcept {
    // Without this test, a packed tree assigned to itself would destroy its level and then take
    // back the dangling pointer.
    if (this == &other) return *this;
    if (packed_ != nullptr) packed_->Destroy();
    packed_ = std::exchange(other.packed_, nullptr);
    if (packed_ != nullptr) packed_->HoldArena();
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    objectChanged_ = std::move(other.objectChanged_);
    hasSequentialLayout_ = other.hasSequentialLayout_;
    disableEvents_ = other.disableEvents_;
    return *this;
}

PropertyTree::~PropertyTree() {
    if (packed_ != nullptr) packed_->Destroy();
}

std::string PropertyTree::IndexKey(std::size_t index) {
    // 24 characters hold the 20 digits of the largest 64-bit index. to_chars writes no terminator,
    // so the length comes from the returned end: 12 gives the two characters "12".
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return std::string(digits, static_cast<std::size_t>(end - digits));
}

std::uint8_t PropertyTree::ObjectTypeOf(const Property& leaf) {
    // JsonProperty is final, so a type comparison finds it without a full dynamic cast.
    if (typeid(leaf) != typeid(Serialization::Json::JsonProperty)) return 0;
    return static_cast<std::uint8_t>(static_cast<const Serialization::Json::JsonProperty&>(leaf).ObjectType());
}

// Needs packed_ to be non-null, which callers test first. Child trees are moved out of the level,
// not cloned, so pointers to them stay good, while each leaf gets a new JsonProperty.
void PropertyTree::Unpack() const {
    PackedLevel* level = std::exchange(packed_, nullptr);
    entries_.clear();
    entries_.reserve(level->Count());
    PackedLevel::Word* values = level->Values();
    for (std::size_t i = 0; i < level->Count(); ++i) {
        std::string key = level->Keyed() ? std::string(PackedLevel::TextOf(level->Keys()[i])) : IndexKey(i);
        PackedLevel::Word& word = values[i];
        if (PackedLevel::IsTree(word)) {
            entries_.push_back(Entry{std::move(key), nullptr, std::move(PackedLevel::TreeOf(word))});
        } else {
            auto kind = static_cast<Serialization::Json::JsonObjectType>(PackedLevel::KindOf(word));
            entries_.push_back(Entry{std::move(key),
                                     std::make_shared<Serialization::Json::JsonProperty>(
                                         PackedLevel::TextOf(word), kind, Serialization::Json::JsonProperty::CheckedLiteral{}),
                                     nullptr});
        }
    }
    // Must come last, as the loop reads keys, texts and child trees out of the level.
    level->Destroy();
}

// Copies recursively and yields unpacked entries whatever form the source is in. The change event
// with its subscribers is not copied.
std::shared_ptr<PropertyTree> PropertyTree::Clone() const {
    auto copy = std::make_shared<PropertyTree>();
    copy->hasSequentialLayout_ = hasSequentialLayout_;
    copy->entries_.reserve(Count());
    if (packed_ != nullptr) {
        // Reading through views leaves the source packed. A key view may last for one visit only,
        // hence the string copies.
        ForEachEntry([&](const EntryView& entry) {
            if (entry.tree != nullptr) {
                copy->Append(Entry{std::string(entry.key), nullptr, entry.tree->Clone()});
                return;
            }
            copy->Append(Entry{std::string(entry.key),
                               std::make_shared<Serialization::Json::JsonProperty>(
                                   entry.text, static_cast<Serialization::Json::JsonObjectType>(entry.kind),
                                   Serialization::Json::JsonProperty::CheckedLiteral{}),
                               nullptr});
        });
        return copy;
    }
    for (const Entry& entry : entries_) {
        Entry e{entry.key, entry.property ? entry.property->Clone() : nullptr, entry.tree ? entry.tree->Clone() : nullptr};
        copy->Append(std::move(e));
    }
    return copy;
}

const PropertyTree::Entry* PropertyTree::FindLocal(std::string_view key) const {
    if (packed_ != nullptr) Unpack();
    if (entries_.size() <= kLinearSearchLimit) {
        for (const Entry& entry : entries_)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    if (!index_) index_ = std::make_unique<std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>>();
    // A size mismatch marks a stale index. After EraseAt takes one of 12 entries, the index is
    // empty against 11 entries, so the next look-up rebuilds it.
    if (index_->size() != entries_.size()) {
        index_->clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].key, i);
    }
    auto it = index_->find(key);
    return it == index_->end() ? nullptr : &entries_[it->second];
}

PropertyTree::Entry* PropertyTree::FindLocalMutable(std::string_view key) {
    return const_cast<Entry*>(FindLocal(key));
}

// Makes no duplicate check; AddProperty, AddPropertyTree and MergeFrom look the key up beforehand.
void PropertyTree::Append(Entry entry) {
    if (packed_ != nullptr) Unpack();
    // This must precede the push, while the size still equals the new entry's position. An empty
    // index is left for FindLocal to rebuild in full.
    if (index_ && !index_->empty()) index_->emplace(entry.key, entries_.size());
    entries_.push_back(std::move(entry));
}

void PropertyTree::EraseAt(std::size_t index) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Positions after the erased entry have moved down by one, so the whole index is dropped, not
    // just one key.
    if (index_) index_->clear();
}

void PropertyTree::Changed() {
    if (!disableEvents_ && objectChanged_) objectChanged_->Invoke();
}

// Tries the full key at each level before splitting at its first slash. For "a/b/c" it looks for
// "a/b/c", then child "a", then "b/c" inside that child, then "b" and finally "c"; wholePath keeps
// the original text for the warning.
const PropertyTree::Entry* PropertyTree::Resolve(std::string_view key, bool warnMissingChild,
                                                 std::string_view wholePath) const {
    if (const Entry* entry = FindLocal(key)) return entry;
    std::size_t slash = key.find(ConfigTreeSeparatorChar);
    if (slash == std::string_view::npos) return nullptr;
    const Entry* child = FindLocal(key.substr(0, slash));
    if (child == nullptr || !child->tree) {
        if (warnMissingChild)
            Log::Warning("Requested path " + std::string(wholePath) + " cannot be resolved in property tree ");
        return nullptr;
    }
    return child->tree->Resolve(key.substr(slash + 1), warnMissingChild, wholePath);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
    const Entry* entry = Resolve(key, false, key);
    return entry != nullptr && entry->property;
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
    const Entry* entry = Resolve(key, false, key);
    return entry != nullptr && entry->tree;
}

std::shared_ptr<PropertyTree> PropertyTree::GetPropertyTree(std::string_view key) const {
    const Entry* entry = Resolve(key, true, key);
    return entry != nullptr ? entry->tree : nullptr;
}

std::shared_ptr<PropertyTree::Property> PropertyTree::GetProperty(std::string_view key) const {
    if (key.empty()) {
        Exceptions::Throw(std::invalid_argument("key"));
        return nullptr;
    }
    const Entry* entry = Resolve(key, false, key);
    return entry != nullptr ? entry->property : nullptr;
}

// For "a/b/c" in an empty tree, this adds tree "a" here, tree "b" inside it and leaf "c" inside
// that. Each addition goes through the tree that receives it and raises that tree's change event.
std::shared_ptr<PropertyTree::Property> PropertyTree::GetProperty(std::string_view key, std::string_view defaultValue) {
    if (key.empty()) {
        Exceptions::Throw(std::invalid_argument("key"));
        return nullptr;
    }
    if (const Entry* entry = Resolve(key, false, key)) {
        if (entry->property) return entry->property;
    }
    // Walk the path, creating the missing intermediate trees.
    PropertyTree* node = this;
    std::string_view rest = key;
    for (;;) {
        // Resolve found no leaf, so an entry met here is a child tree under the whole remaining
        // key; AddProperty then reports the clash.
        if (node->FindLocal(rest) != nullptr) break;
        std::size_t slash = rest.find(ConfigTreeSeparatorChar);
        if (slash == std::string_view::npos) break;
        std::string_view head = rest.substr(0, slash);
        Entry* child = node->FindLocalMutable(head);
        if (child == nullptr) {
            node->AddPropertyTree(head, std::make_shared<PropertyTree>());
            // Looked up again because AddPropertyTree returns nothing and may have refused: "/x"
            // splits off an empty head, which it rejects.
            child = node->FindLocalMutable(head);
        }
        if (child == nullptr) return nullptr;  // refused under the exception policy
        if (!child->tree) {
            // A leaf in the way: the path cannot get its tree there.
            Exceptions::Throw(std::invalid_argument(TreeExistsMessage(head)));
            return nullptr;
        }
        node = child->tree.get();
        rest = rest.substr(slash + 1);
    }
    return node->AddProperty(rest, std::string(defaultValue));
}

std::shared_ptr<PropertyTree::Property> PropertyTree::AddProperty(std::string_view key, std::string value) {
    auto property = std::make_shared<Property>(std::move(value));
    if (key.empty()) {
        Exceptions::Throw(std::invalid_argument("key"));
        return nullptr;
    }
    if (FindLocal(key) != nullptr) {
        Exceptions::Throw(std::invalid_argument(PropertyExistsMessage(key)));
        return nullptr;
    }
    Append(Entry{std::string(key), property, nullptr});
    Changed();
    return property;
}

void PropertyTree::AddProperty(std::string_view key, std::shared_ptr<Property> property) {
    if (key.empty() || !property) {
        Exceptions::Throw(std::invalid_argument(key.empty() ? "key" : "property"));
        return;
    }
    if (FindLocal(key) != nullptr) {
        Exceptions::Throw(std::invalid_argument(PropertyExistsMessage(key)));
        return;
    }
    Append(Entry{std::string(key), std::move(property), nullptr});
    Changed();
}

std::shared_ptr<PropertyTree::Property> PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
    // Only a leaf is updated in place, which keeps its object and observers. Other cases go on to
    // AddProperty, which reports an empty key or one held by a child tree as an error.
    if (Entry* entry = key.empty() ? nullptr : FindLocalMutable(key); entry != nullptr && entry->property) {
        entry->property->SetValue(std::move(value));
        return entry->property;
    }
    return AddProperty(key, std::move(value));
}

bool PropertyTree::RemoveEntry(std::string_view key, bool tree) {
    if (key.empty()) {
        Exceptions::Throw(std::invalid_argument("key"));
        return false;
    }
    const Entry* entry = FindLocal(key);
    if (entry == nullptr || (tree ? !entry->tree : !entry->property)) return false;
    // FindLocal has unpacked the level and returned a pointer into entries_, so the subtraction
    // gives the position.
    EraseAt(static_cast<std::size_t>(entry - entries_.data()));
    Changed();
    return true;
}

void PropertyTree::AddPropertyTree(std::string_view key, std::shared_ptr<PropertyTree> tree) {
    if (key.empty() || !tree) {
        Exceptions::Throw(std::invalid_argument(key.empty() ? "key" : "tree"));
        return;
    }
    if (FindLocal(key) != nullptr) {
        Exceptions::Throw(std::invalid_argument(TreeExistsMessage(key)));
        return;
    }
    Append(Entry{std::string(key), nullptr, std::move(tree)});
    Changed();
}

// The collected pairs share ownership of their leaves, so a handler that removes a leaf from the
// tree cannot free it before its own event is sent.
void PropertyTree::Update(const PropertyTree& patch) {
    ChangedLeaves changed;
    MergeFrom(patch, changed);
    for (auto& [property, previous] : changed) property->SendUpdateEvent(previous);
}

void PropertyTree::MergeFrom(const PropertyTree& patch, ChangedLeaves& changed) {
    const bool eventsWereDisabled = disableEvents_;
    disableEvents_ = true;
    // Child trees first, then leaves: the value events of nested sections come before this tree's own.
    const EntryList& items = patch.Entries();
    for (int pass = 0; pass < 2; ++pass)
    for (const Entry& item : items) {
        // The first pass takes trees, the second leaves. A patch with leaf x and section s holding
        // leaf y thus records y before x, and Update sends the events in that order.
        if (static_cast<bool>(item.tree) != (pass == 0)) continue;
        // A patch key with slashes can reach an entry deeper down; if nothing is found, the item
        // is appended to this tree under its full key.
        const Entry* found = Resolve(item.key, false, item.key);
        Entry* target = const_cast<Entry*>(found);
        if (item.tree) {
            if (target != nullptr && target->tree) {
                target->tree->MergeFrom(*item.tree, changed);
            } else if (target != nullptr) {
                // A leaf becomes a tree in place, so the key keeps its position.
                target->property.reset();
                target->tree = item.tree->Clone();
            } else {
                Append(Entry{item.key, nullptr, item.tree->Clone()});
            }
            continue;
        }
        if (target != nullptr && target->tree) {
            if (item.property->Value() == "null") {
                // The entry keeps its place and becomes a new "null" leaf, for which no value
                // event is recorded.
                target->tree.reset();
                target->property = item.property->Clone();
            } else {
                Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
            }
        } else if (target != nullptr) {
            // Copied before UpdateFrom, since Update later hands the old text to the event. A leaf
            // for which UpdateFrom returns false is not recorded.
            std::string previous = target->property->Value();
            if (target->property->UpdateFrom(*item.property)) changed.emplace_back(target->property, std::move(previous));
        } else {
            Append(Entry{item.key, item.property->Clone(), nullptr});
        }
    }
    disableEvents_ = eventsWereDisabled;
}

}  // namespace Lumora
