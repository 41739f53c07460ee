#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion_interface/model/AdUnit.h"
#include "framework/modules/cross_promotion_interface/model/Content.h"
#include "framework/modules/cross_promotion_interface/model/WaterfallEntry.h"

namespace Lumora::CrossPromo {

// One ad of a placement queue, built from a campaign entry. Shared by the
// queue, the download requests and the displayed records.
class AdData {
public:
    static constexpr const char* AfAdId = "af_ad_id";
    static constexpr const char* AfAd = "af_ad";

    static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

    // Null without creatives.
    const Content* CurrentContent() const;
    int ContentIndex() const { return contentIndex_.load(); }
    void RotateContent();
    // An absent asset, or one without remote address, is ready; no current creative is not.
    bool HostAssetReady() const;
    bool ContentAssetReady() const;
    bool IsSplit() const;
    // The creative parameters, when the current video asset has an AssetInfo.
    std::vector<std::pair<std::string, NullableText>> AssetParameters() const;
    // Those parameters as an address tail ("&af_ad_id=...&af_ad=..."); empty without AssetInfo.
    std::string AdditionalAssetParams() const;
    // The raw addresses, with the creative parameters when there are any.
    std::vector<std::string> ClickUrls() const;
    std::vector<std::string> ImpressionUrls() const;
    NullableText remoteHostAssetUrl() const;
    NullableText remoteContentAssetUrl() const;
    NullableText localHostAssetUrl() const;
    NullableText localContentAssetUrl() const;
    // Same promoted app, creative id and creative addresses: one campaign entry delivered twice.
    bool IsSameAdAs(const AdData& other) const;

    NullableText internalIdentifier;
    NullableText name;
    std::vector<Content> contents;
    NullableText creationId;
    NullableText mediaType;
    NullableText appStoreProductPageId;
    NullableText alternativeClickUrl;
    NullableText bundleId;
    NullableText vendorBundleId;
    NullableText appStoreId;
    bool useDefaultPage = false;
    NullableText storeUrl;
    NullableText webUrl;
    NullableText utmSource;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    NullableText campaignId;
    NullableText creativeId;
    NullableText creativeName;
    std::vector<std::string> impressionUrlsRaw;
    std::vector<std::string> clickUrlsRaw;

private:
    std::vector<std::string> WithAssetParameters(const std::vector<std::string>& urls) const;

    // Rotated under the queue's lock, read by displayed records on other threads.
    std::atomic<int> contentIndex_{0};
};

}  // namespace Lumora::CrossPromo
