#pragma once
#include <filesystem>
#include <memory>

namespace Engine {

class AssetBundle;

// One asynchronous bundle load: progress rises over the frames it takes; when
// done, the bundle is there or, for a file that is no bundle or a name
// already loaded, none.
class AssetBundleLoadOperation {
public:
    explicit AssetBundleLoadOperation(std::filesystem::path path) : path_(std::move(path)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::filesystem::path& path() const { return path_; }

    // Ends a load still running, without a bundle.
    void Abandon();

private:
    friend class AssetBundleRegistry;

    std::filesystem::path path_;
    int frames_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace Engine
