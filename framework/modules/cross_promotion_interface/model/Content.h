#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/modules/cross_promotion_interface/model/Asset.h"

namespace Lumora::CrossPromo {

// One creative: its host page and its creative file. Copies share the assets.
class Content {
public:
    static constexpr const char* HtmlKey = "Html";
    static constexpr const char* VideoKey = "video";

    Content() = default;
    // Both keys are always stored; either asset may be absent.
    Content(std::shared_ptr<Asset> hostAsset, std::shared_ptr<Asset> videoAsset);

    Asset* HtmlAsset() const { return Find(HtmlKey); }
    Asset* VideoAsset() const { return Find(VideoKey); }
    // The host page says it shows several apps.
    bool IsSplitAd() const;
    // Whether the source may keep the creative.
    bool IsValid() const;
    // The remote address of every asset by key (absent assets left out).
    std::map<std::string, std::string> RemoteAssets() const;

    std::map<std::string, std::shared_ptr<Asset>> Assets;

private:
    Asset* Find(const char* key) const;
};

}  // namespace Lumora::CrossPromo
