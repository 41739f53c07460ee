#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;
class AssetBundleLoadOperation;
struct AssetBundleRegistryState;

// A bundle of named assets loaded from a file. The stand-in file is a JSON
// manifest: {"name": "...", "assetNames": ["...", ...]}. A loaded bundle is
// known to its world by name until it is unloaded.
class AssetBundle {
public:
    AssetBundle(std::string name, std::vector<std::string> assetNames, std::weak_ptr<AssetBundleRegistryState> registry);

    // Loads over a few frames of the world (see AssetBundleRegistry).
    static std::shared_ptr<AssetBundleLoadOperation> LoadFromFileAsync(World& world, std::filesystem::path path);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& GetAllAssetNames() const { return assetNames_; }
    bool Contains(std::string_view assetName) const;
    bool IsLoaded() const { return loaded_; }
    // True once unloaded with its loaded objects.
    bool UnloadedAllObjects() const { return unloadedAllObjects_; }

    // Forgets the bundle in its world, so its name can be loaded again.
    void Unload(bool unloadAllLoadedObjects);

private:
    std::string name_;
    std::vector<std::string> assetNames_;
    std::weak_ptr<AssetBundleRegistryState> registry_;
    bool loaded_ = true;
    bool unloadedAllObjects_ = false;
};

}  // namespace Engine
