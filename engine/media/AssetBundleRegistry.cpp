/*
 * Queues bundle loads and advances each by one step in the AfterUpdate phase. On its last step a
 * load reads and parses its manifest, then publishes the bundle in the shared state and in the
 * operation. The state holds weak references, so a bundle lives as long as its users keep it.
 */
#include "engine/media/AssetBundleRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/media/AssetBundle.h"
#include "engine/media/AssetBundleLoadOperation.h"
#include "engine/storage/FileUtility.h"

namespace Engine {
namespace {

struct AssetBundleManifest {
    std::string name;
    std::vector<std::string> assetNames;
    ENGINE_FIELDS(AssetBundleManifest, name, assetNames)
};

}  // namespace

AssetBundleRegistry::AssetBundleRegistry(World& world) : WorldSystem(world) {}

std::shared_ptr<AssetBundleLoadOperation> AssetBundleRegistry::LoadFromFileAsync(std::filesystem::path path) {
    auto operation = std::make_shared<AssetBundleLoadOperation>(std::move(path));
    pending_.push_back(operation);
    return operation;
}

// Gives null both for an unknown name and for an entry whose bundle has already been destroyed.
std::shared_ptr<AssetBundle> AssetBundleRegistry::Find(std::string_view name) const {
    auto it = state_->loaded.find(name);
    return it == state_->loaded.end() ? nullptr : it->second.lock();
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundleRegistry::GetAllLoadedAssetBundles() const {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    for (const auto& [name, bundle] : state_->loaded)
        if (auto alive = bundle.lock()) bundles.push_back(std::move(alive));
    return bundles;
}

void AssetBundleRegistry::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate || pending_.empty()) return;
    auto running = pending_;  // a completion may start another load
    for (auto& operation : running) Advance(*operation);
    // Finished operations are removed after the loop, which also clears those abandoned since the
    // last frame.
    std::erase_if(pending_, [](const auto& operation) { return operation->isDone(); });
}

void AssetBundleRegistry::Advance(AssetBundleLoadOperation& operation) {
    if (operation.done_) return;
    ++operation.frames_;
    // With LoadFrames at 4 the steps are 0.25, 0.5, 0.75 and 1.
    operation.progress_ = std::min(1.0f, static_cast<float>(operation.frames_) / static_cast<float>(LoadFrames));
    if (operation.frames_ >= LoadFrames) Complete(operation);
}

void AssetBundleRegistry::Complete(AssetBundleLoadOperation& operation) {
    // Set before the checks, so a load that fails below still counts as done, with no bundle.
    operation.done_ = true;
    auto text = FileUtility::ReadText(operation.path_);
    if (!text) {
        Log::Warning("Asset bundle " + operation.path_.string() + " cannot be read: " + text.status.message);
        return;
    }
    AssetBundleManifest manifest;
    auto read = Json::FromJson(text.value, manifest);
    if (!read.Ok() || manifest.name.empty()) {
        Log::Warning("Asset bundle " + operation.path_.string() + " is no bundle file.");
        return;
    }
    // When two loads of one name finish in the same frame, the earlier request wins and the later
    // one ends here.
    if (Find(manifest.name)) {
        Log::Warning("The asset bundle '" + manifest.name + "' is already loaded.");
        return;
    }
    auto bundle = std::make_shared<AssetBundle>(manifest.name, std::move(manifest.assetNames), state_);
    // The name may still have an entry left by a bundle destroyed without Unload; assigning
    // replaces it, where a plain insert would keep the dead one.
    state_->loaded.insert_or_assign(manifest.name, bundle);
    operation.bundle_ = std::move(bundle);
}

}  // namespace Engine
