/*
 * Works out which store platform this installation counts as, and maps the server's queue records
 * to the cross-promotion model. The click targets build on GetPlatformID, and so does the vendor
 * bundle id when no installer is reported, so an emulated store reaches both. On the model side,
 * one lookup finds a unit's queue, another finds an asset by format, and a converter copies such a
 * record into an Asset. Both lookups return pointers into the caller's data, which must outlive
 * them and stay unchanged meanwhile.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceUtils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallResponse.h"
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"
#include "framework/modules/cross_promotion_interface/model/Asset.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::WaterfallSource {
namespace {

// Sizes are compared first because std::equal reads b for the full length of a. The casts are
// needed since std::tolower is undefined for negative char values.
bool SameFormatIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string CrossPromoWaterfallSourceUtils::GetPlatformID() {
    auto config = ::Core::Config();
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> node =
        config ? config->GetConfigNode<CrossPromoWaterfallSourceConfigNode>(CrossPromoWaterfallSourceConfigNode::ConfigKey)
               : nullptr;
    return GetPlatformID(node.get());
}

std::string CrossPromoWaterfallSourceUtils::GetPlatformID(const CrossPromoWaterfallSourceConfigNode* node) {
    using Runtime = CrossPromoPlatform::RuntimePlatform;
    const Runtime runtime = CrossPromoPlatform::Runtime();
    // An editor may emulate on any runtime, a device build only when it is both a development
    // build and Android; other builds ignore emulateTargetStore.
    const bool mayEmulate =
        CrossPromoPlatform::IsEditor() || (CrossPromoPlatform::IsDevelopmentBuild() && runtime == Runtime::Android);
    if (mayEmulate && node != nullptr && node->emulateTargetStore) {
        switch (node->emulatedTargetStore) {
            case EmulatedStore::GooglePlay: return "android";
            case EmulatedStore::AmazonApps: return "amazon";
            case EmulatedStore::SamsungGalaxy: return "samsung";
        }
        // Reached when the stored number matches no enumerator: the enum's fixed int type can hold
        // 3, and the message then reads "Could not match store 3."
        throw std::invalid_argument("Could not match store " + std::to_string(static_cast<int>(node->emulatedTargetStore)) +
                                    ".");
    }
    if (runtime == Runtime::IPhone || runtime == Runtime::AppleTv) return "ios";
    // Only the Amazon installer is told apart here; "samsung" comes from emulation alone.
    return CrossPromoPlatform::InstallerName() == AmazonStore ? "amazon" : "android";
}

std::vector<std::string> CrossPromoWaterfallSourceUtils::GetSupportedClickTargets() {
    std::vector<std::string> targets{CrossPromoPlatform::Runtime() == CrossPromoPlatform::RuntimePlatform::IPhone ? "ios"
                                                                                                                 : "android"};
    const std::string platform = GetPlatformID();
    // Avoids a duplicate: an Amazon installation on Android gives "android", "amazon", "web",
    // while a plain Android one gives "android", "web".
    if (std::find(targets.begin(), targets.end(), platform) == targets.end()) targets.push_back(platform);
    targets.emplace_back("web");
    return targets;
}

std::string CrossPromoWaterfallSourceUtils::GetAdUnitTypeString(AdUnit adUnit) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return "embedded";
        case AdUnit::Banner: return "banner";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Rewarded: return "rewarded";
        case AdUnit::InteractiveIcon: return "interactiveIcons";
        case AdUnit::MoreGames: break;
    }
    return "unknown";
}

const CrossPromoQueue* CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(const CrossPromoWaterfallResponse& response,
                                                                         AdUnit adUnit) {
    if (!response.queues) return nullptr;
    const std::string name = GetAdUnitTypeString(adUnit);
    // The first queue wins if a unit occurs twice. This match is case-sensitive, unlike the one
    // for asset formats.
    for (const CrossPromoQueue& queue : *response.queues)
        if (queue.adUnit == name) return &queue;
    return nullptr;
}

std::shared_ptr<Asset> CrossPromoWaterfallSourceUtils::CreateFromQueueModel(const QueueAsset& asset) {
    AssetInfo info;
    info.adUnitFormat = asset.adUnitFormat;
    info.assetId = asset.assetId;
    info.size = asset.size;
    info.originalName = asset.originalName;
    info.isSplitScreen = asset.isSplitScreen;
    // A missing url becomes an empty string, so the result is never null but may have no address.
    return std::make_shared<Asset>(asset.url.value_or(""), info);
}

const QueueAsset* CrossPromoWaterfallSourceUtils::GetFromAssets(const std::vector<QueueAsset>& assets,
                                                                std::string_view format) {
    for (const QueueAsset& asset : assets)
        if (asset.adUnitFormat && SameFormatIgnoringCase(*asset.adUnitFormat, format)) return &asset;
    return nullptr;
}

std::string CrossPromoWaterfallSourceUtils::GetVendorBundleId() {
    const std::string installer = CrossPromoPlatform::InstallerName();
    // A reported installer wins even over an emulated store. With none reported, emulating
    // SamsungGalaxy makes the platform "samsung" and the result SamsungStore.
    if (!installer.empty()) return installer;
    const std::string platform = GetPlatformID();
    if (platform == "amazon") return AmazonStore;
    if (platform == "samsung") return SamsungStore;
    if (platform == "ios") return AppleStore;
    return GooglePlayStore;
}

}  // namespace Lumora::CrossPromo::WaterfallSource
