/*
 * Holds the switches and times that AppOpenAdsService reads, with defaults that stand when the
 * configuration has no such node.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::AppOpenAds::Configuration {

// Node "AppOpenAdsConfigNode": when app-open ads may show.
class AppOpenAdsConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "AppOpenAdsConfigNode";

    bool enableAppOpenAds = true;
    bool showAppOpenAdsAutomatically = true;
    bool showOnColdLaunch = true;
    // Counted in real time; 0 or less leaves no time to wait, so a launch attempt requests a load
    // but shows nothing.
    float launchTimeoutSeconds = 2.0f;
    std::int32_t minimumTimeBetweenAdOpenAdsInSeconds = 20;
    // Whole days since the first launch: 1 keeps ads from counting as ready for the first 24
    // hours.
    std::int32_t cooldownPeriodInDays = 1;

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(AppOpenAdsConfigNode, enableAppOpenAds, showAppOpenAdsAutomatically, showOnColdLaunch,
                  launchTimeoutSeconds, minimumTimeBetweenAdOpenAdsInSeconds, cooldownPeriodInDays)
    LUMORA_FIELDS_BASE(AppOpenAdsConfigNode, ConfigNode)
};

}  // namespace Lumora::AppOpenAds::Configuration
