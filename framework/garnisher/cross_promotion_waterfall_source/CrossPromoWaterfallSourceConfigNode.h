#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The Android store an editor or development build pretends to be installed from.
enum class EmulatedStore : int { GooglePlay = 0, AmazonApps = 1, SamsungGalaxy = 2 };
LUMORA_ENUM(EmulatedStore, GooglePlay, AmazonApps, SamsungGalaxy)

// Node "CrossPromoWaterfallSourceConfigNode": the campaign server and the units asked for.
class CrossPromoWaterfallSourceConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CrossPromoWaterfallSourceConfigNode";
    // Placeholders under a reserved domain: a build without real addresses runs offline.
    static constexpr const char* ProductionServerUrl = "https://crosspromo.publisher.invalid";
    static constexpr const char* DefaultBannerHtmlContainer =
        "https://assets.publisher.invalid/templates/banner-container.html";
    static constexpr const char* QueueApiRoute = "/api/runtime/queue";
    static constexpr const char* MoreGamesApiRoute = "/api/runtime/MoreGamesQueue";
    static constexpr const char* SkAdNSignatureApiRoute = "api/get-skad-signature";
    static constexpr const char* WhitelistsApiRoute = "api/Whitelists/{productId}";

    bool useProductionServer = true;
    std::string customServerUrl;
    bool queryForBanners = true;
    bool queryForEmbeddedSquare = true;
    bool queryForInterstitials = true;
    bool queryForRewarded = true;
    bool queryForMoreGames = false;
    bool queryForInteractiveIcons = true;
    bool useDifferentAppIdInEditor = false;
    std::string applicationIdentifier;
    std::string editorIdfa = "11122233-0000-0000-0000-000000000000";
    std::string bannerHtmlContainer = DefaultBannerHtmlContainer;
    bool emulateTargetStore = false;
    EmulatedStore emulatedTargetStore = EmulatedStore::GooglePlay;

    std::string_view Key() const override { return ConfigKey; }

    // The production address, or a usable custom one (https, or http to a
    // loopback host); otherwise a warning and the production address.
    std::string ServiceUrl() const;
    std::string MoreGamesServiceUrl() const { return ServiceUrl(); }
    // "banner", "embedded", "rewarded", "interstitial", "interactiveIcons", for the flags set.
    std::vector<std::string> GetSupportedAdUnits() const;

    ENGINE_FIELDS(CrossPromoWaterfallSourceConfigNode, useProductionServer, customServerUrl, queryForBanners,
                  queryForEmbeddedSquare, queryForInterstitials, queryForRewarded, queryForMoreGames,
                  queryForInteractiveIcons, useDifferentAppIdInEditor, applicationIdentifier, editorIdfa,
                  bannerHtmlContainer, emulateTargetStore, emulatedTargetStore)
    LUMORA_FIELDS_BASE(CrossPromoWaterfallSourceConfigNode, ConfigNode)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
