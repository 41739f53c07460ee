#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/AttributionDictionary.h"

namespace Lumora::BusinessLogic {

// The plain ad events, the once-per-install "no_tablet", and the install
// source that the revenue filters read.
class BasicAnalyticsTracking {
public:
    // Sends "no_tablet" once per install on a device that is known not to be a tablet.
    BasicAnalyticsTracking();

    void TrackAdDisplay(std::string_view adType, std::string_view placement);
    void TrackAdFill(std::string_view adType);
    void TrackAdFail(std::string_view adType, std::string_view placement);
    void ConversionDataReceived(const Platform::AttributionDictionary& conversionData);
    void ConversionDataFail(const std::string& error);

    // A 7-inch diagonal or more; false also when the densities are unknown.
    static bool IsTablet() { return TabletAnswer().value_or(false); }
    // None when the display reports densities of 0 or not finite: nothing can be decided.
    static std::optional<bool> TabletAnswer();
};

}  // namespace Lumora::BusinessLogic
