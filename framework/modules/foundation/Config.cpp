#include "framework/modules/foundation/Config.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

namespace Lumora::Config {

namespace {

// Position of the path's first segment among the patch's top-level keys.
std::size_t PatchOrder(const PropertyTree& patch, const std::string& key) {
    const std::string_view head = std::string_view(key).substr(0, key.find(PropertyTree::ConfigTreeSeparatorChar));
    const auto& entries = patch.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == key || entries[i].key == head) return i;
    }
    return entries.size();
}

}  // namespace

std::shared_ptr<PropertyTree> Config::FindTree(std::string_view key) const {
    if (!ContainsPropertyTreeKey(key)) return nullptr;
    return GetPropertyTree(key);
}

void Config::Update(const PropertyTree& patch, const std::vector<std::string>& rereadKeys) {
    PropertyTree::Update(patch);
    Serialization::Json::JsonReadContext context{Serialization::Json::StringNullTreatment::Default, types_};
    context.patch = true;
    context.forConfig = true;
    auto reread = [&](const std::string& key) {
        const std::string_view head = std::string_view(key).substr(0, key.find(PropertyTree::ConfigTreeSeparatorChar));
        return std::find(rereadKeys.begin(), rereadKeys.end(), head) != rereadKeys.end();
    };
    // Collect first: hooks run by the updates may read nodes and touch the caches.
    struct Live {
        std::shared_ptr<void> object;
        Cached cached;
        std::shared_ptr<PropertyTree> tree;  // the patch's section, or the whole live one when read again
        std::size_t order;
        bool reread = false;
    };
    std::vector<Live> live;
    std::vector<const PropertyTree*> movedFrom;
    std::vector<Cached> moved;
    for (auto& [tree, entry] : deserializedObjectsReferences_) {
        auto object = entry.object.lock();
        auto own = entry.tree.lock();
        if (object && entry.reread != nullptr && reread(entry.key)) {
            // Read again from what the tree holds now; a node whose section went
            // away becomes the default node of its key, so a new read finds it.
            Cached cached = entry;
            cached.tree = FindTree(entry.key);
            movedFrom.push_back(tree);
            moved.push_back(cached);
            live.push_back({std::move(object), cached, cached.tree.lock(), PatchOrder(patch, entry.key), true});
            continue;
        }
        if (!object || !own || own != FindTree(entry.key)) continue;
        if (!patch.ContainsPropertyTreeKey(entry.key)) continue;
        live.push_back({std::move(object), entry, patch.GetPropertyTree(entry.key), PatchOrder(patch, entry.key)});
    }
    for (const PropertyTree* tree : movedFrom) deserializedObjectsReferences_.erase(tree);
    for (Cached& cached : moved) {
        if (auto tree = cached.tree.lock()) {
            deserializedObjectsReferences_.insert_or_assign(tree.get(), cached);
        } else {
            auto& slot = defaultObjectsReferences_[cached.key];
            if (slot.object.expired()) slot = cached;
        }
    }
    // A node read while its section was missing follows the section once a patch adds it.
    for (auto it = defaultObjectsReferences_.begin(); it != defaultObjectsReferences_.end();) {
        auto object = it->second.object.lock();
        auto own = FindTree(it->first);
        const bool again = it->second.reread != nullptr && reread(it->first);
        if (!object || !own || !(again || patch.ContainsPropertyTreeKey(it->first))) {
            ++it;
            continue;
        }
        Cached cached = it->second;
        cached.tree = own;
        deserializedObjectsReferences_.insert_or_assign(own.get(), cached);
        auto tree = again ? own : patch.GetPropertyTree(it->first);
        live.push_back({std::move(object), std::move(cached), std::move(tree), PatchOrder(patch, it->first), again});
        it = defaultObjectsReferences_.erase(it);
    }
    std::stable_sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.order < b.order; });
    for (Live& node : live) {
        // A node that rejects the patch must not stop the others, nor the caller,
        // and must not be left half patched.
        const std::string before = node.cached.snapshot ? node.cached.snapshot(node.object.get(), types_) : std::string();
        try {
            if (node.reread) node.cached.reread(node.object.get(), node.tree.get(), context);
            else node.cached.update(node.object.get(), *node.tree, context);
            node.cached.notify(node.object.get());
        } catch (const std::exception& error) {
            Log::Error("Error while updating config for key " + node.cached.key + ":\n" +
                       Utility::ReflectionUtility::DisplayName(typeid(error), nullptr) + "\n" + error.what());
            if (node.cached.restore) {
                try {
                    node.cached.restore(node.object.get(), before, context);
                } catch (const std::exception& restoreError) {
                    Log::Error("Could not put back config node for key " + node.cached.key + ": " + restoreError.what());
                }
            }
        }
    }
}

void Config::ClearWeakReferences() {
    deserializedObjectsReferences_.clear();
    defaultObjectsReferences_.clear();
}

}  // namespace Lumora::Config
