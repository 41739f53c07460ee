/*
 * Looks up a creative's assets by key and decides from them whether the creative is usable. The
 * checks go through Find, so they must handle null for both a missing key and an absent asset.
 */
#include "framework/modules/cross_promotion_interface/model/Content.h"

#include <utility>

namespace Lumora::CrossPromo {

Content::Content(std::shared_ptr<Asset> hostAsset, std::shared_ptr<Asset> videoAsset) {
    Assets[HtmlKey] = std::move(hostAsset);
    Assets[VideoKey] = std::move(videoAsset);
}

Asset* Content::Find(const char* key) const {
    auto it = Assets.find(key);
    return it == Assets.end() ? nullptr : it->second.get();
}

bool Content::IsSplitAd() const {
    const Asset* host = HtmlAsset();
    return host != nullptr && host->assetInfo && host->assetInfo->isSplitScreen;
}

// Normally the video needs an address and the host page is optional. A video with an address and
// no host passes; add a host whose address is empty and it fails.
bool Content::IsValid() const {
    if (Assets.empty()) return false;
    const Asset* host = HtmlAsset();
    const Asset* video = VideoAsset();
    // A split host page carries the creatives itself.
    if (host != nullptr && !host->RemoteUri.empty() && IsSplitAd()) return true;
    if (video == nullptr || video->RemoteUri.empty()) return false;
    if (host != nullptr && host->RemoteUri.empty()) return false;
    return true;
}

std::map<std::string, std::string> Content::RemoteAssets() const {
    std::map<std::string, std::string> remote;
    for (const auto& [key, asset] : Assets)
        if (asset) remote.emplace(key, asset->RemoteUri);
    return remote;
}

}  // namespace Lumora::CrossPromo
