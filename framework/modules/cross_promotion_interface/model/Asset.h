#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "framework/modules/cross_promotion_interface/model/AssetInfo.h"

namespace Lumora::CrossPromo {

// One file of a creative: where it is served and, once downloaded, where it
// lies. The download scheduler writes the local path while queues read it
// from other threads, hence the lock.
class Asset {
public:
    Asset() = default;
    explicit Asset(std::string remoteUri, std::optional<CrossPromo::AssetInfo> info = std::nullopt)
        : RemoteUri(std::move(remoteUri)), assetInfo(std::move(info)) {}

    std::string LocalUri() const {
        std::lock_guard lock(mutex_);
        return localUri_;
    }
    bool HasLocalUri() const {
        std::lock_guard lock(mutex_);
        return !localUri_.empty();
    }
    void SetLocalUri(std::string path) {
        std::lock_guard lock(mutex_);
        localUri_ = std::move(path);
    }

    std::string RemoteUri;
    std::optional<CrossPromo::AssetInfo> assetInfo;

private:
    mutable std::mutex mutex_;
    std::string localUri_;
};

}  // namespace Lumora::CrossPromo
