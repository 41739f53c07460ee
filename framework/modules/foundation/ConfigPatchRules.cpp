/*
 * Filters remote configuration patches and lines them up with the tree they change. An arriving
 * patch goes through RefuseUnsafeMembers, which drops path keys first and protected nodes second.
 * A stored one is cleaned by RemoveProtectedMembers and, when HasPathKeys finds any, rebuilt by
 * ResolvePathKeys into nested members. PrepareRestore and Restored work in the other direction and
 * clear from a tree what a plain update could not take back. No state is kept between calls, but
 * several functions change the trees passed to them in place.
 */
#include "framework/modules/foundation/ConfigPatchRules.h"

#include <utility>

#include "framework/modules/foundation/Log.h"

namespace Lumora::Config {
namespace {

constexpr std::string_view kPatchNull = "null";
constexpr std::string_view kIgnoredTail = ". That member of the patch is ignored; the rest is applied.";

// Compares the leaf's text; a missing entry and a subtree both answer false.
bool IsPatchNullLeaf(const PropertyTree::Entry* entry) {
    return entry != nullptr && entry->property && entry->property->Value() == kPatchNull;
}

std::string_view PatchKeyFirstSegment(std::string_view key) {
    // "a/b/c" gives "a"; without a separator find returns npos and the whole key comes back.
    return key.substr(0, key.find(PropertyTree::ConfigTreeSeparatorChar));
}

// Refuses "/" keys below the top, `path` naming where they sit.
std::size_t RefusePatchPathKeys(PropertyTree& tree, const std::string& path) {
    std::size_t removed = 0;
    // Keys are copied here and removed after the loop, so the entries are not changed while they
    // are being walked.
    std::vector<std::string> refused;
    for (const auto& entry : tree.Entries()) {
        const std::string where = path.empty() ? entry.key : path + "." + entry.key;
        if (entry.key.find(PropertyTree::ConfigTreeSeparatorChar) != std::string::npos) {
            Log::Error("Remote patches may not address members by path: '" + where + "'" + std::string(kIgnoredTail));
            // A refused member is not searched further: it goes with its whole subtree and counts
            // once.
            refused.push_back(entry.key);
        } else if (entry.tree) {
            removed += RefusePatchPathKeys(*entry.tree, where);
        }
    }
    for (const auto& key : refused) ConfigPatchRules::RemoveEntry(tree, key);
    // For {"a/b":1,"c":{"d/e":2}} the nested call answers 1 and this level adds 1, so the result
    // is 2.
    return removed + refused.size();
}

// Puts `tree` under `key` in `into`; an entry already there merges with it (the later one wins).
void MergePatchChild(PropertyTree& into, const std::string& key, std::shared_ptr<PropertyTree> tree) {
    const PropertyTree::Entry* existing = ConfigPatchRules::FindEntry(&into, key);
    // Happens when a patch holds both "a" and "a/b": both end up under "a" and must be combined.
    if (existing != nullptr && existing->tree) {
        existing->tree->Update(*tree);
        return;
    }
    // A leaf under this key has to go before a tree can take its place.
    if (existing != nullptr) ConfigPatchRules::RemoveEntry(into, key);
    into.AddPropertyTree(key, std::move(tree));
}

void MergePatchLeaf(PropertyTree& into, const std::string& key, const PropertyTree::Property& leaf) {
    if (ConfigPatchRules::FindEntry(&into, key) != nullptr) ConfigPatchRules::RemoveEntry(into, key);
    // The clone keeps the result from sharing the leaf with the patch it was read from.
    into.AddProperty(key, leaf.Clone());
}

}  // namespace

bool ConfigPatchRules::IsProtected(std::string_view topLevelKey) {
    for (std::string_view key : ProtectedNodeKeys)
        if (key == topLevelKey) return true;
    return false;
}

// The pointer leads into the tree's own entries, so do not use it after adding to or removing from
// that tree.
const PropertyTree::Entry* ConfigPatchRules::FindEntry(const PropertyTree* tree, std::string_view key) {
    if (tree == nullptr) return nullptr;
    for (const auto& entry : tree->Entries())
        if (entry.key == key) return &entry;
    return nullptr;
}

void ConfigPatchRules::RemoveEntry(PropertyTree& tree, std::string_view key) {
    const PropertyTree::Entry* entry = FindEntry(&tree, key);
    if (entry == nullptr) return;
    // Subtrees and leaves have separate removal calls, so the entry's kind picks the call.
    if (entry->tree) tree.RemovePropertyTree(key);
    else tree.RemoveProperty(key);
}

std::size_t ConfigPatchRules::RemoveProtectedMembers(PropertyTree& patch) {
    std::vector<std::string> refused;
    for (const auto& entry : patch.Entries()) {
        // Only top-level keys are tested, by first segment, so "jsonParser/x" is caught as well as
        // "jsonParser".
        if (!IsProtected(PatchKeyFirstSegment(entry.key))) continue;
        const std::string node(PatchKeyFirstSegment(entry.key));
        Log::Error("Remote patches may not change '" + node + "'" +
                   (node == entry.key ? std::string() : " (member '" + entry.key + "')") + std::string(kIgnoredTail));
        refused.push_back(entry.key);
    }
    for (const auto& key : refused) RemoveEntry(patch, key);
    return refused.size();
}

std::size_t ConfigPatchRules::RefuseUnsafeMembers(PropertyTree& patch) {
    // Path keys go first, so "jsonParser/x" is reported and counted once, as a path key.
    const std::size_t paths = RefusePatchPathKeys(patch, {});
    return paths + RemoveProtectedMembers(patch);
}

bool ConfigPatchRules::HasPathKeys(const PropertyTree& patch) {
    for (const auto& entry : patch.Entries()) {
        if (entry.key.find(PropertyTree::ConfigTreeSeparatorChar) != std::string::npos) return true;
        if (entry.tree && HasPathKeys(*entry.tree)) return true;
    }
    return false;
}

std::shared_ptr<PropertyTree> ConfigPatchRules::ResolvePathKeys(const PropertyTree& patch, const PropertyTree* target) {
    // The patch itself stays unchanged; members are folded into this new tree, where several keys
    // may meet under one head.
    auto result = std::make_shared<PropertyTree>();
    result->SetSequentialLayout(patch.HasSequentialLayout());
    for (const auto& entry : patch.Entries()) {
        const PropertyTree::Entry* own = FindEntry(target, entry.key);
        const std::size_t slash = entry.key.find(PropertyTree::ConfigTreeSeparatorChar);
        // A key the target stores verbatim wins over reading it as a path.
        if (own == nullptr && slash != std::string::npos) {
            const std::string head = entry.key.substr(0, slash);
            const PropertyTree::Entry* child = FindEntry(target, head);
            if (child != nullptr && child->tree) {
                // The tree's path rule: the first segment names a child, the rest resolves in it.
                PropertyTree nested;
                const std::string rest = entry.key.substr(slash + 1);
                if (entry.tree) nested.AddPropertyTree(rest, entry.tree);
                else nested.AddProperty(rest, entry.property);
                MergePatchChild(*result, head, ResolvePathKeys(nested, child->tree.get()));
                continue;
            }
        }
        // Without a matching subtree the target is null, lookups below find nothing and path keys
        // there stay as they are.
        if (entry.tree) MergePatchChild(*result, entry.key, ResolvePathKeys(*entry.tree, own && own->tree ? own->tree.get() : nullptr));
        else MergePatchLeaf(*result, entry.key, *entry.property);
    }
    return result;
}

void ConfigPatchRules::PrepareRestore(PropertyTree& live, PropertyTree& combined, const PropertyTree& counter,
                                      const PropertyTree* patch) {
    for (const auto& entry : counter.Entries()) {
        // Both pointers may be null: the new patch need not name the member, and the live tree may
        // no longer have it.
        const PropertyTree::Entry* patched = FindEntry(patch, entry.key);
        const PropertyTree::Entry* own = FindEntry(&live, entry.key);
        if (entry.property) {
            if (entry.property->Value() == kPatchNull) {
                // Absent before the previous patch: gone again unless the new patch
                // sets it, and rebuilt from the new patch where a merge could not.
                if (patched == nullptr) {
                    // Removed from both trees, since a null left in combined would be merged back
                    // into live.
                    RemoveEntry(live, entry.key);
                    RemoveEntry(combined, entry.key);
                } else if (own != nullptr && own->tree) {
                    RemoveEntry(live, entry.key);
                }
            } else if (own != nullptr && own->tree) {
                // A leaf the previous patch made a tree: a merge cannot turn it back.
                RemoveEntry(live, entry.key);
            }
            continue;
        }
        // A null from the new patch replaces the whole member anyway.
        if (IsPatchNullLeaf(patched)) continue;
        const PropertyTree::Entry* merged = FindEntry(&combined, entry.key);
        // Going deeper needs a subtree on both sides; otherwise there is nothing inside to clear.
        if (own == nullptr || !own->tree || merged == nullptr || !merged->tree) continue;
        PrepareRestore(*own->tree, *merged->tree, *entry.tree, patched && patched->tree ? patched->tree.get() : nullptr);
    }
}

std::shared_ptr<PropertyTree> ConfigPatchRules::Restored(const PropertyTree& tree, const PropertyTree& counter) {
    auto copy = tree.Clone();
    auto combined = counter.Clone();
    // Runs before Update and without a new patch, so recorded absences leave both copies:
    // {a:2,b:5} with counter {a:1,b:null} becomes {a:1}. The arguments themselves stay unchanged.
    PrepareRestore(*copy, *combined, counter, nullptr);
    copy->Update(*combined);
    return copy;
}

}  // namespace Lumora::Config
