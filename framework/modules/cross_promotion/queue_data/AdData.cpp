/*
 * Turns a campaign entry into an ad and answers questions about its current creative.
 * FromWaterfallEntry copies the entry's fields once; after that contentIndex_ decides, through
 * CurrentContent, which creative the readiness, split, address and parameter methods look at.
 * Click and impression addresses stay raw and receive the current video's parameters on each call,
 * so their result can change after RotateContent. Only the index is atomic: the list of creatives
 * has no lock and must stay unchanged once the ad is shared between threads.
 */
#include "framework/modules/cross_promotion/queue_data/AdData.h"

#include "framework/modules/cross_promotion/tracking/TrackingQuery.h"

namespace Lumora::CrossPromo {

namespace {

bool AdDataAssetReady(const Asset* asset) { return asset == nullptr || asset->RemoteUri.empty() || asset->HasLocalUri(); }

}  // namespace

std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
    auto ad = std::make_shared<AdData>();
    ad->internalIdentifier = entry.internalId;
    ad->name = entry.displayName;
    // An absent list leaves contents empty, which lets the older form below supply the creative.
    if (entry.contents) ad->contents = *entry.contents;
    ad->creationId = entry.creationId;
    ad->mediaType = entry.mediaType;
    ad->appStoreProductPageId = entry.appStoreProductPageId;
    ad->alternativeClickUrl = entry.alternativeClickUrl;
    ad->bundleId = entry.bundleId;
    ad->vendorBundleId = entry.vendorBundleId;
    ad->appStoreId = entry.appStoreId;
    ad->useDefaultPage = entry.useDefaultPage;
    ad->storeUrl = entry.storeUrl;
    ad->webUrl = entry.webUrl;
    ad->utmSource = entry.utmSource;
    ad->campaignId = entry.campaignId;
    ad->creativeId = entry.creativeId;
    ad->creativeName = entry.creativeName;
    if (entry.impressionUrls) ad->impressionUrlsRaw = *entry.impressionUrls;
    if (entry.clickUrls) ad->clickUrlsRaw = *entry.clickUrls;
    // Entries of the older form name one creative by its addresses.
    if (ad->contents.empty() && entry.contentAssetsUrl) {
        // The host asset is created even without a host address, from an empty text, while a
        // missing video address leaves the video pointer null.
        auto host = std::make_shared<Asset>(entry.hostAssetUrl.value_or(""));
        std::shared_ptr<Asset> video;
        if (auto it = entry.contentAssetsUrl->find(Content::VideoKey); it != entry.contentAssetsUrl->end())
            video = std::make_shared<Asset>(it->second);
        ad->contents.emplace_back(std::move(host), std::move(video));
    }
    // Null and empty are treated alike; the default is the package name of the Google Play store.
    if (!ad->vendorBundleId || ad->vendorBundleId->empty()) ad->vendorBundleId = "com.android.vending";
    return ad;
}

const Content* AdData::CurrentContent() const {
    // Loaded once, so that the range check and the access use the same value even if another
    // thread rotates in between.
    const int index = contentIndex_.load();
    if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
    return &contents[static_cast<std::size_t>(index)];
}

void AdData::RotateContent() {
    if (contents.empty()) {
        // The index still counts without creatives, which avoids a division by zero below;
        // CurrentContent stays null.
        contentIndex_.fetch_add(1);
        return;
    }
    // With 3 creatives the index runs 0, 1, 2, 0. Load and store are separate steps, so two
    // rotations at once could count as one; callers need a common lock, as AdQueue::Advance has.
    contentIndex_.store((contentIndex_.load() + 1) % static_cast<int>(contents.size()));
}

bool AdData::HostAssetReady() const {
    const Content* content = CurrentContent();
    return content != nullptr && AdDataAssetReady(content->HtmlAsset());
}

bool AdData::ContentAssetReady() const {
    const Content* content = CurrentContent();
    return content != nullptr && AdDataAssetReady(content->VideoAsset());
}

bool AdData::IsSplit() const {
    const Content* content = CurrentContent();
    return content != nullptr && content->IsSplitAd();
}

std::vector<std::pair<std::string, NullableText>> AdData::AssetParameters() const {
    const Content* content = CurrentContent();
    const Asset* video = content ? content->VideoAsset() : nullptr;
    // Each missing link, be it creative, video or AssetInfo, ends in an empty list, which
    // WithAssetParameters takes as the sign to leave addresses alone.
    if (video == nullptr || !video->assetInfo) return {};
    return {{AfAdId, video->assetInfo->assetId}, {AfAd, video->assetInfo->originalName}};
}

std::string AdData::AdditionalAssetParams() const { return TrackingQuery::Tail(AssetParameters()); }

std::vector<std::string> AdData::WithAssetParameters(const std::vector<std::string>& urls) const {
    const auto parameters = AssetParameters();
    // Returned as they came, without a pass through TrackingQuery::Append.
    if (parameters.empty()) return urls;
    std::vector<std::string> result;
    result.reserve(urls.size());
    for (const auto& url : urls) result.push_back(TrackingQuery::Append(url, parameters));
    return result;
}

std::vector<std::string> AdData::ClickUrls() const { return WithAssetParameters(clickUrlsRaw); }
std::vector<std::string> AdData::ImpressionUrls() const { return WithAssetParameters(impressionUrlsRaw); }

// Null means that there is no current creative or that it has no HTML asset; an asset without a
// remote address gives an empty text instead.
NullableText AdData::remoteHostAssetUrl() const {
    const Content* content = CurrentContent();
    const Asset* asset = content ? content->HtmlAsset() : nullptr;
    return asset ? NullableText(asset->RemoteUri) : std::nullopt;
}
NullableText AdData::remoteContentAssetUrl() const {
    const Content* content = CurrentContent();
    const Asset* asset = content ? content->VideoAsset() : nullptr;
    return asset ? NullableText(asset->RemoteUri) : std::nullopt;
}
NullableText AdData::localHostAssetUrl() const {
    const Content* content = CurrentContent();
    const Asset* asset = content ? content->HtmlAsset() : nullptr;
    return asset ? NullableText(asset->LocalUri()) : std::nullopt;
}
NullableText AdData::localContentAssetUrl() const {
    const Content* content = CurrentContent();
    const Asset* asset = content ? content->VideoAsset() : nullptr;
    return asset ? NullableText(asset->LocalUri()) : std::nullopt;
}

// Creatives are compared position by position, so the same ones in another order make a different
// ad. Names, tracking addresses and the rotation index do not count: a queued ad that has already
// rotated still matches its duplicate. Two missing identifiers are equal.
bool AdData::IsSameAdAs(const AdData& other) const {
    if (internalIdentifier != other.internalIdentifier || creativeId != other.creativeId) return false;
    if (contents.size() != other.contents.size()) return false;
    for (std::size_t i = 0; i < contents.size(); ++i)
        if (contents[i].RemoteAssets() != other.contents[i].RemoteAssets()) return false;
    return true;
}

}  // namespace Lumora::CrossPromo
