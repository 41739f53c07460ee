#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/PropertyTree.h"

namespace Lumora::Config {

// What a remote patch may touch, and how a patch and its counter-patch line
// up with the tree they change. Patches mirror the tree: one key per level.
class ConfigPatchRules {
public:
    // Nodes that decide which code runs, which servers are asked or how much
    // outside text is read: a patch may not change them at all.
    static constexpr std::string_view ProtectedNodeKeys[] = {"servicesFacade", "jsonParser"};
    static bool IsProtected(std::string_view topLevelKey);

    // A patch as it arrives: members whose key holds "/" (at any level) and
    // members of protected nodes are removed, one error line each. Answers
    // how many were removed.
    static std::size_t RefuseUnsafeMembers(PropertyTree& patch);
    // A patch or counter-patch stored by an older build may still hold "/"
    // keys: its members of protected nodes (by the key's first segment) are
    // removed, one error line each.
    static std::size_t RemoveProtectedMembers(PropertyTree& patch);
    static bool HasPathKeys(const PropertyTree& patch);
    // The same patch with its "/" keys folded into nested members, by the
    // tree's own path rule against `target` (a key stored verbatim stays).
    static std::shared_ptr<PropertyTree> ResolvePathKeys(const PropertyTree& patch, const PropertyTree* target);

    // Before the merge that takes back the previous patch (`counter`) and
    // applies the new one (`patch`; `combined` is the counter-patch with the
    // patch merged in): removes from `live` what the counter-patch records as
    // absent, and what changed kind (a leaf made a tree or the reverse), so
    // the merge can put the packaged member back. Absent members the new
    // patch does not set leave `combined` too.
    static void PrepareRestore(PropertyTree& live, PropertyTree& combined, const PropertyTree& counter,
                               const PropertyTree* patch);
    // A copy of `tree` with `counter` taken back.
    static std::shared_ptr<PropertyTree> Restored(const PropertyTree& tree, const PropertyTree& counter);

    // The entry stored under exactly this key, or nothing (also for no tree).
    static const PropertyTree::Entry* FindEntry(const PropertyTree* tree, std::string_view key);
    static void RemoveEntry(PropertyTree& tree, std::string_view key);
};

}  // namespace Lumora::Config
