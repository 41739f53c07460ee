#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "framework/modules/business_logic/ThresholdCalculator.h"

namespace Lumora::Advertisements {
class IAdImpressionInfo;
}
namespace Lumora::BusinessLogic::Configuration {
class BusinessLogicConfigNode;
}

namespace Lumora::BusinessLogic {

class LifetimeRevenue;

// Turns paid impressions into "ad_impression", the attribution revenue record,
// the lifetime total and the threshold events of Firebase, the MMP and Facebook.
class AdImpressionTracking : public std::enable_shared_from_this<AdImpressionTracking> {
public:
    using RemoteValues = std::map<std::string, std::string>;

    static constexpr const char* LifetimeRevenueKey = "SL_LIFETIME_REVENUE";
    static constexpr const char* AdSourceKey = "ORVEX_ad_source";
    static constexpr double DefaultDynamicThreshold = 0.05;

    // Keeps the node: the calculators walk its ladders.
    explicit AdImpressionTracking(std::shared_ptr<Configuration::BusinessLogicConfigNode> configNode);

    // Any thread: the impression record on the calling one, the total and the
    // thresholds on the main thread.
    void TrackAdImpression(const Advertisements::IAdImpressionInfo& impressionData);
    // `config` is null before any successful fetch.
    void SetConfiguration(const Configuration::BusinessLogicConfigNode& configNode, const RemoteValues* config);

    // "ad_revenue_over_0_1" for 0.1.
    static std::string FirebaseThresholdName(float step);
    // "ad_revenue_0_10_usd" for 0.1.
    static std::string FacebookThresholdName(float step);

    double Revenue() const;
    const ThresholdCalculator& FirebaseCalculator() const { return firebaseThresholdCalculator_; }
    const ThresholdCalculator& MmpCalculator() const { return mmpThresholdCalculator_; }
    const ThresholdCalculator& FacebookCalculator() const { return facebookThresholdCalculator_; }
    double DynamicThreshold() const { return dynamicAdRevenueThreshold_; }
    bool DynamicReached() const { return dynamicAdRevenueReached_; }

private:
    void SendEventsWithAdRevenue(double revenue);
    void CalculateThresholds();
    void SendDynamicAdRevenueEvent();
    void PrepareDynamicAdRevenue(const RemoteValues* config);
    bool IsMmpWhitelisted() const;
    bool IsFbWhitelisted() const;
    static bool IsWhitelisted(const std::string& source, const std::set<std::string>& whitelist,
                              const std::set<std::string>& blacklist);
    static void ReadWhitelist(const RemoteValues* config, std::string_view key, std::set<std::string>& list);
    static bool IsTrue(const RemoteValues* config, std::string_view key);

    std::shared_ptr<Configuration::BusinessLogicConfigNode> configNode_;
    std::shared_ptr<LifetimeRevenue> lifetimeRevenue_;
    ThresholdCalculator firebaseThresholdCalculator_;
    ThresholdCalculator mmpThresholdCalculator_;
    ThresholdCalculator facebookThresholdCalculator_;
    std::set<std::string> mmpWhitelist_;
    std::set<std::string> mmpBlacklist_;
    std::set<std::string> facebookWhitelist_;
    std::set<std::string> facebookBlacklist_;
    bool dynamicAdRevenueFacebook_ = false;
    bool dynamicAdRevenueMmp_ = false;
    double dynamicAdRevenueThreshold_ = DefaultDynamicThreshold;
    bool dynamicAdRevenueReached_ = false;
};

}  // namespace Lumora::BusinessLogic
