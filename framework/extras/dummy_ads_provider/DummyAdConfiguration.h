#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/extras/dummy_ads_provider/DummyAdColor.h"

namespace Lumora::Advertisements::DummyProvider {

// How one simulated provider behaves: availability, show outcome and timings (seconds).
class DummyAdConfiguration {
public:
    std::string adUnitHeader = "AdUnit not entered";
    bool hasAds = true;
    // Carried for the configuration's readers; the prepare does not wait for it.
    float prepareTimeSeconds = 2.0f;
    double expectedRevenue = 0.0;
    bool prepareAutomaticallyOnShow = true;
    float delayForPrepareDuringShow = 0.2f;
    bool showSuccessfully = true;
    float showDelay = 0.2f;
    float duration = 3.0f;
    float closeButtonAfterSeconds = 0.0f;
    // 0 or less: the display stays until its close button.
    float autoCloseAfterSeconds = 1.0f;
    // "[]" stands for an empty content text.
    std::string contentString = "[]";
    DummyAdColor backgroundColor{0.6f, 0.0f, 0.0f, 1.0f};

    // How long a prepare without ads takes to fail.
    float failIfNoAdsAfter() const { return 0.5f; }

    ENGINE_FIELDS(DummyAdConfiguration, adUnitHeader, hasAds, prepareTimeSeconds, expectedRevenue,
                  prepareAutomaticallyOnShow, delayForPrepareDuringShow, showSuccessfully, showDelay, duration,
                  closeButtonAfterSeconds, autoCloseAfterSeconds, contentString, backgroundColor)
};

// The name the ad layer's configuration files use for the same record.
class AdvertisementsDummyAdConfiguration : public DummyAdConfiguration {};

}  // namespace Lumora::Advertisements::DummyProvider
