/*
 * Plain data that carries one campaign to a unit controller, which receives a list of them through
 * SetWaterfallsData. Optional members keep a value that was not delivered apart from one that was
 * delivered empty.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion_interface/model/AdUnit.h"
#include "framework/modules/cross_promotion_interface/model/Content.h"

namespace Lumora::CrossPromo {

using NullableText = std::optional<std::string>;

// One campaign entry as the campaign source delivers it.
struct WaterfallEntry {
    NullableText internalId;
    NullableText targetPlacement;
    NullableText hostAssetUrl;
    std::optional<std::map<std::string, std::string>> contentAssetsUrl;
    // Copying an entry copies the Content objects but not their assets, so a local path set
    // through one copy shows in all.
    std::optional<std::vector<Content>> contents;
    NullableText displayName;
    NullableText creationId;
    NullableText mediaType;
    NullableText appStoreProductPageId;
    NullableText appStoreId;
    NullableText alternativeClickUrl;
    NullableText bundleId;
    NullableText vendorBundleId;
    bool useDefaultPage = false;
    NullableText storeUrl;
    NullableText webUrl;
    NullableText utmSource;
    std::optional<std::vector<std::string>> impressionUrls;
    std::optional<std::vector<std::string>> clickUrls;
    // An entry whose unit is not set reads as EmbeddedSquare.
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    NullableText campaignId;
    NullableText creativeId;
    NullableText creativeName;
    bool ignoreWhitelist = false;
};

}  // namespace Lumora::CrossPromo
