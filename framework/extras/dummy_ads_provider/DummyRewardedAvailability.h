#pragma once

namespace Lumora::Advertisements::DummyProvider {

// After any simulated prepare both simulated rewarded providers have ads
// again: the mediation one's record gets ads, the cross-promotion one a
// fresh default record with ads.
class DummyRewardedAvailability {
public:
    static void Restore();
};

}  // namespace Lumora::Advertisements::DummyProvider
