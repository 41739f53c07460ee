/*
 * Implements a bundle's name lookup and its removal from the registry state shared with its world.
 * Loading is passed on to the world's AssetBundleRegistry. The bundle holds that state weakly, so
 * it may outlive the registry and still be unloaded.
 */
#include "engine/media/AssetBundle.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/media/AssetBundleRegistry.h"

namespace Engine {

AssetBundle::AssetBundle(std::string name, std::vector<std::string> assetNames,
                         std::weak_ptr<AssetBundleRegistryState> registry)
    : name_(std::move(name)), assetNames_(std::move(assetNames)), registry_(std::move(registry)) {}

std::shared_ptr<AssetBundleLoadOperation> AssetBundle::LoadFromFileAsync(World& world, std::filesystem::path path) {
    return world.GetSystem<AssetBundleRegistry>().LoadFromFileAsync(std::move(path));
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return std::find(assetNames_.begin(), assetNames_.end(), assetName) != assetNames_.end();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A repeated call changes nothing, so the flag given to the first call stands.
    if (!loaded_) return;
    loaded_ = false;
    unloadedAllObjects_ = unloadAllLoadedObjects;
    if (auto registry = registry_.lock()) {
        auto it = registry->loaded.find(name_);
        // The identity check keeps this bundle from erasing an entry of the same name that belongs
        // to another one.
        if (it != registry->loaded.end() && it->second.lock().get() == this) registry->loaded.erase(it);
    }
}

}  // namespace Engine
