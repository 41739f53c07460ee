#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class AssetBundle;
class AssetBundleLoadOperation;

// The bundles a world has loaded, by name.
struct AssetBundleRegistryState {
    std::map<std::string, std::weak_ptr<AssetBundle>, std::less<>> loaded;
};

// Loads bundles for its world: a load reads its file in the first frame and
// completes after LoadFrames frames, its progress rising by equal steps.
class AssetBundleRegistry : public WorldSystem {
public:
    static constexpr int LoadFrames = 4;

    explicit AssetBundleRegistry(World& world);

    std::shared_ptr<AssetBundleLoadOperation> LoadFromFileAsync(std::filesystem::path path);
    // The loaded bundle of that name, or none.
    std::shared_ptr<AssetBundle> Find(std::string_view name) const;
    std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles() const;

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterUpdate); }
    void OnFramePhase(FramePhase phase) override;

private:
    void Advance(AssetBundleLoadOperation& operation);
    void Complete(AssetBundleLoadOperation& operation);

    std::shared_ptr<AssetBundleRegistryState> state_ = std::make_shared<AssetBundleRegistryState>();
    std::vector<std::shared_ptr<AssetBundleLoadOperation>> pending_;
};

}  // namespace Engine
