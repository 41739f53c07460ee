#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {
class Asset;
}

namespace Lumora::CrossPromo::WaterfallSource {

class CrossPromoWaterfallSourceConfigNode;
struct CrossPromoQueue;
struct CrossPromoWaterfallResponse;
struct QueueAsset;

// The store platform of this installation and the mapping between the
// server's queue records and the cross-promotion model.
class CrossPromoWaterfallSourceUtils {
public:
    static constexpr const char* AmazonStore = "com.amazon.venezia";
    static constexpr const char* GooglePlayStore = "com.android.vending";
    static constexpr const char* SamsungStore = "com.sec.android.app.samsungapps";
    static constexpr const char* HuaweiStore = "com.huawei.appmarket";
    static constexpr const char* XiaomiStore = "com.xiaomi.market";
    static constexpr const char* AppleStore = "com.apple.appstore";

    // "ios", "android", "amazon" or "samsung"; the node read from the configuration.
    static std::string GetPlatformID();
    // With the node given (null: no emulation). Throws std::invalid_argument for an unknown emulated store.
    static std::string GetPlatformID(const CrossPromoWaterfallSourceConfigNode* node);
    static std::vector<std::string> GetSupportedClickTargets();
    // "embedded", "banner", "interstitial", "rewarded", "interactiveIcons"; "unknown" otherwise.
    static std::string GetAdUnitTypeString(AdUnit adUnit);
    // Null when the answer has no queue of that unit.
    static const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& response, AdUnit adUnit);
    static std::shared_ptr<Asset> CreateFromQueueModel(const QueueAsset& asset);
    // Case-insensitive; null when none has the format.
    static const QueueAsset* GetFromAssets(const std::vector<QueueAsset>& assets, std::string_view format);
    static std::string GetVendorBundleId();
};

}  // namespace Lumora::CrossPromo::WaterfallSource
