#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorAdUnitConfig.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"
#include "framework/modules/advertisements_interface/IInterstitialAdResult.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Advertisements::Selectors {

// Node "OrvexSelectorConfigNode": the waterfall's settings per format. A
// format without a section has none here (its selector makes its own).
class OrvexSelectorConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "OrvexSelectorConfigNode";
    static constexpr std::int32_t DefaultWaitBeforeRetry = 100;

    bool importFirebaseConfig = true;
    std::int32_t firebaseConfigWaitTimeoutMs = 10000;
    std::shared_ptr<OrvexSelectorAdUnitConfig> interstitialConfiguration;
    std::shared_ptr<OrvexSelectorAdUnitConfig> rewardedVideoConfiguration;
    std::shared_ptr<OrvexSelectorAdUnitConfig> bannerConfiguration;
    std::int32_t waitBeforeRetry = DefaultWaitBeforeRetry;

    std::string_view Key() const override { return ConfigKey; }
    // Settings the engine cannot run with are logged and set to their defaults.
    void OnDeserialization() override;

    // The format's section (shared with this node), or nothing.
    template <class T>
    std::shared_ptr<OrvexSelectorAdUnitConfig> Section() const {
        if constexpr (std::is_same_v<T, IInterstitialAdResult>) return interstitialConfiguration;
        else if constexpr (std::is_same_v<T, IRewardedAdResult>) return rewardedVideoConfiguration;
        else if constexpr (std::is_same_v<T, IBannerAdResult>) return bannerConfiguration;
        else return nullptr;
    }

    // Replaces what cannot run (a negative time-out never ends, no cycle
    // would run below one), logging it; `section` names it in the line.
    static void Sanitize(OrvexSelectorAdUnitConfig& config, std::string_view section);

    ENGINE_FIELDS(OrvexSelectorConfigNode, importFirebaseConfig, firebaseConfigWaitTimeoutMs, interstitialConfiguration,
                  rewardedVideoConfiguration, bannerConfiguration, waitBeforeRetry)
    LUMORA_FIELDS_BASE(OrvexSelectorConfigNode, ConfigNode)
};

}  // namespace Lumora::Advertisements::Selectors
