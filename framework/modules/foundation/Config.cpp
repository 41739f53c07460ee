#include "framework/modules/foundation/Config.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

namespace Lumora::Config {

void Config::Update(const PropertyTree& patch) {
    PropertyTree::Update(patch);
    Serialization::Json::JsonReadContext context{Serialization::Json::StringNullTreatment::Default, types_};
    context.patch = true;
    context.forConfig = true;
    // Collect first: hooks run by the updates may read nodes and touch the caches.
    struct Live {
        std::shared_ptr<void> object;
        Cached cached;
        const PropertyTree* patch;
        const std::string* key;
    };
    std::vector<Live> live;
    for (const Entry& item : patch.Entries()) {
        if (!item.tree) continue;
        const Entry* own = FindLocal(item.key);
        if (own == nullptr || !own->tree) continue;
        if (auto it = deserializedObjectsReferences_.find(own->tree.get()); it != deserializedObjectsReferences_.end()) {
            if (auto object = it->second.object.lock(); object && it->second.tree.lock() == own->tree)
                live.push_back({std::move(object), it->second, item.tree.get(), &item.key});
            continue;
        }
        // A node read while its section was missing follows the section once a patch adds it.
        if (auto it = defaultObjectsReferences_.find(item.key); it != defaultObjectsReferences_.end()) {
            if (auto object = it->second.object.lock()) {
                Cached cached = it->second;
                cached.tree = own->tree;
                deserializedObjectsReferences_.insert_or_assign(own->tree.get(), cached);
                defaultObjectsReferences_.erase(it);
                live.push_back({std::move(object), std::move(cached), item.tree.get(), &item.key});
            }
        }
    }
    for (Live& node : live) {
        // A node that rejects the patch must not stop the others, nor the caller.
        try {
            node.cached.update(node.object.get(), *node.patch, context);
        } catch (const std::exception& error) {
            Engine::Log::Error("Error while updating config for key " + *node.key + ":\n" +
                               Utility::ReflectionUtility::DisplayName(typeid(error), nullptr) + "\n" + error.what());
            continue;
        }
        node.cached.notify(node.object.get());
    }
}

void Config::ClearWeakReferences() {
    deserializedObjectsReferences_.clear();
    defaultObjectsReferences_.clear();
}

}  // namespace Lumora::Config
