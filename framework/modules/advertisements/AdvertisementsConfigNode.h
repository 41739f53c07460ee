#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/advertisements/AdvertisementsAdUnitConfiguration.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Utility {
class TypeInfo;
class ReflectionUtility;
}  // namespace Lumora::Utility

namespace Lumora::Advertisements {

// Node "AdvertisementsConfigNode": the ad layer's settings and one entry per ad unit.
class AdvertisementsConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "AdvertisementsConfigNode";
    static constexpr const char* DefaultSelector = "Lumora.Advertisements.Selectors.OrvexSelector`1";
    static constexpr const char* DefaultFallbackSelector = "Lumora.Advertisements.Selectors.FirstReadySelector`1";
    // A time-out the engine could not wait for is read as this.
    static constexpr std::int32_t DefaultTimeoutPrepareAfterMs = 10000;

    std::vector<AdvertisementsAdUnitConfiguration> adUnitConfigs;
    std::int32_t bannerRefreshTimeMs = 25000;
    std::int32_t timeoutPrepareAfterMs = DefaultTimeoutPrepareAfterMs;
    bool useDummyProvidersOnDevice = false;
    bool destroyBannersOnFocusLost = false;
    bool debugProviderStateChanges = false;
    // The type initialisation has run on this node (not configuration).
    bool initializeTypesRun = false;

    std::string_view Key() const override { return ConfigKey; }
    // Read from configuration: the unit list is completed at once.
    void OnDeserialization() override;

    // Completes the unit list with an entry per format and rewrites old
    // selector names; once per node. Without a registry (no set-up) nothing runs.
    void InitializeTypes();
    void InitializeTypes(const Utility::ReflectionUtility& types);

    // The selector definition configured for a format: a registered selector,
    // else (logged) the first-ready one. Throws when the format has no entry
    // or its entry names no selector.
    const Utility::TypeInfo* GetSelectorTypeForAdUnit(const Utility::TypeInfo& resultType) const;
    // The format's entry, or a default one (logged) that is not added.
    AdvertisementsAdUnitConfiguration GetConfigForAdUnit(const Utility::TypeInfo& resultType) const;
    // A registered type of that full name (former names included), or nothing.
    static const Utility::TypeInfo* FindType(std::string_view typeName);
    // A registered selector definition of that full name, or nothing.
    static const Utility::TypeInfo* FindSelectorType(std::string_view typeName);

    // The result types the last type initialisation of this set-up found.
    static std::vector<const Utility::TypeInfo*>& AdUnitTypes();
    // The configured time-out, or the default (logged) when it cannot be waited for.
    std::int32_t TimeoutPrepareAfterMs() const;

    ENGINE_FIELDS(AdvertisementsConfigNode, adUnitConfigs, bannerRefreshTimeMs, timeoutPrepareAfterMs,
                  useDummyProvidersOnDevice, destroyBannersOnFocusLost, debugProviderStateChanges)
    LUMORA_FIELDS_BASE(AdvertisementsConfigNode, ConfigNode)

private:
    const AdvertisementsAdUnitConfiguration* FindEntry(const Utility::TypeInfo& resultType) const;
};

}  // namespace Lumora::Advertisements
