#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/applovin_max_provider/AdapterUseChoice.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Node "AlmaxConfigNode": the mediation SDK's key and the ad-unit ids. The
// key is a credential of the build: logged masked only.
class AlmaxConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "AlmaxConfigNode";

    std::vector<AdapterUseChoice> appleAdapters;
    std::vector<AdapterUseChoice> androidAdapters;
    bool showMediationDebugOnStart = false;
    std::string appLovinId = "default";
    std::string videoId;
    std::string interstitialId;
    std::string appOpenAdId;
    std::string bannerId;
    std::string adMobAppId;
    bool verboseLogs = true;

    std::string_view Key() const override { return ConfigKey; }

    // The set-up's node, or a default one when the configuration has none.
    static std::shared_ptr<AlmaxConfigNode> Read();
    // The key as logs may show it: its last 4 characters.
    static std::string MaskedKey(const std::string& key);

    ENGINE_FIELDS(AlmaxConfigNode, appleAdapters, androidAdapters, showMediationDebugOnStart, appLovinId, videoId,
                  interstitialId, appOpenAdId, bannerId, adMobAppId, verboseLogs)
    LUMORA_FIELDS_BASE(AlmaxConfigNode, ConfigNode)
};

}  // namespace Lumora::Advertisements::AppLovinMAX
