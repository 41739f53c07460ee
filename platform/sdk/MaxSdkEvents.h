#pragma once
#include <string>

#include "engine/core/Event.h"
#include "platform/sdk/MaxSdkRecords.h"

namespace Platform {

// Every event carries the ad-unit id; a record may be missing (null).
using MaxAdEvent = Engine::Event<const std::string&, const MaxAdInfo*>;
using MaxErrorEvent = Engine::Event<const std::string&, const MaxErrorInfo*>;
using MaxDisplayFailedEvent = Engine::Event<const std::string&, const MaxErrorInfo*, const MaxAdInfo*>;
using MaxRewardEvent = Engine::Event<const std::string&, const MaxReward&, const MaxAdInfo*>;

// The banner's events.
struct MaxBannerEvents {
    MaxAdEvent OnAdRevenuePaidEvent;
    MaxAdEvent OnAdClickedEvent;
    MaxErrorEvent OnAdLoadFailedEvent;
    MaxAdEvent OnAdLoadedEvent;
};

// The events of a full-screen format (interstitial, rewarded, app-open).
struct MaxFullscreenEvents {
    MaxAdEvent OnAdRevenuePaidEvent;
    MaxAdEvent OnAdLoadedEvent;
    MaxErrorEvent OnAdLoadFailedEvent;
    MaxDisplayFailedEvent OnAdDisplayFailedEvent;
    MaxAdEvent OnAdDisplayedEvent;
    MaxAdEvent OnAdHiddenEvent;
    MaxAdEvent OnAdClickedEvent;
};

struct MaxRewardedEvents : MaxFullscreenEvents {
    MaxRewardEvent OnAdReceivedRewardEvent;
};

}  // namespace Platform
